// morvane-make-pictures: makes every picture Morvane embeds, and the glyph table of the card
// ranks, from the practice game's renders and our own drawing code.
//
//   morvane-make-pictures --out-dir DIR [--check]
//
// DIR is the repository root (the files go to DIR/resources/... and DIR/imaging/...). With --check
// nothing is written: the files are made in a scratch folder and compared byte for byte with those
// under DIR; every difference is listed and the exit status is 1 when there is one.
#include <iostream>
#include <string>

#include "tools/make-pictures/picture_set.h"

namespace {

int Usage(const std::string& problem) {
  std::cerr << "morvane-make-pictures: " << problem << "\n"
            << "usage: morvane-make-pictures --out-dir DIR [--check]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string outDir;
  bool check = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--check") {
      check = true;
    } else if (arg == "--out-dir" && i + 1 < argc) {
      outDir = argv[++i];
    } else {
      return Usage("unknown or incomplete argument: " + arg);
    }
  }
  if (outDir.empty()) return Usage("--out-dir is required");

  using namespace morvane::pictures;
  std::string error;
  if (check) {
    const auto problems = CheckPictures(outDir, error);
    if (!problems) {
      std::cerr << "morvane-make-pictures: " << error << "\n";
      return 1;
    }
    for (const std::string& problem : *problems) std::cout << problem << "\n";
    if (!problems->empty()) return 1;
    std::cout << "all generated files match\n";
    return 0;
  }
  const auto files = MakePictures(error);
  if (!files || !WritePictures(*files, outDir, error)) {
    std::cerr << "morvane-make-pictures: " << error << "\n";
    return 1;
  }
  std::cout << "wrote " << files->size() << " files under " << outDir << "\n";
  return 0;
}
