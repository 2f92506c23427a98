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

#include "support/program_info.h"
#include "tools/make-pictures/picture_set.h"
#include "tools/make-pictures/png_icon.h"

namespace {

constexpr const char* kUsage =
    "usage: morvane-make-pictures --out-dir DIR [--check]\n"
    "       morvane-make-pictures --desktop-icons DIR\n"
    "Makes every picture Morvane embeds, the glyph table, the icons and the start-up sound under\n"
    "DIR (the source tree's root).\n"
    "  --out-dir DIR  where the files go (DIR/resources/..., DIR/imaging/...)\n"
    "  --check        write nothing: compare the files under DIR with freshly made ones\n"
    "  --desktop-icons DIR  instead, draw the application icon for the desktop's icon theme:\n"
    "                 DIR/hicolor/NxN/apps/morvane.png for N = 16 to 256\n"
    "  --help         show this text; --version: show the version\n";

int Usage(const std::string& problem) {
  std::cerr << "morvane-make-pictures: " << problem << "\n" << kUsage;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered =
          morvane::AnswerInfoOptions(argc, argv, "morvane-make-pictures", kUsage)) {
    return *answered;
  }
  std::string outDir;
  std::string iconDir;
  bool check = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--check") {
      check = true;
    } else if (arg == "--out-dir" && i + 1 < argc) {
      outDir = argv[++i];
    } else if (arg == "--desktop-icons" && i + 1 < argc) {
      iconDir = argv[++i];
    } else {
      return Usage("unknown or incomplete argument: " + arg);
    }
  }
  using namespace morvane::pictures;
  std::string error;
  if (!iconDir.empty()) {
    if (!outDir.empty() || check) return Usage("--desktop-icons goes alone");
    const auto icons = WriteDesktopIcons(iconDir, error);
    if (icons.empty()) {
      std::cerr << "morvane-make-pictures: " << error << "\n";
      return 1;
    }
    std::cout << "wrote " << icons.size() << " icons under " << iconDir << "\n";
    return 0;
  }
  if (outDir.empty()) return Usage("--out-dir is required");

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
