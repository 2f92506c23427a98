#include "tools/make-pictures/picture_set.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <set>
#include <system_error>

#include "imaging/bmp_file.h"
#include "imaging/glyph_table_writer.h"
#include "tools/make-pictures/app_icons.h"
#include "tools/make-pictures/chime.h"
#include "tools/make-pictures/icon_file.h"
#include "tools/make-pictures/rank_glyph_set.h"
#include "tools/make-pictures/template_cuts.h"
#include "tools/make-pictures/window_skin.h"

namespace morvane::pictures {

namespace fs = std::filesystem;

const char* const kGeneratedFolders[3] = {"resources/bitmaps", "resources/icons",
                                          "resources/sounds"};

namespace {

void AddBitmap(std::vector<PictureFile>& files, ResourceBitmap&& resource) {
  files.push_back(
      {"resources/bitmaps/" + std::to_string(resource.id) + "_" + resource.name + ".bmp",
       std::move(resource.bitmap),
       {}});
}

std::optional<std::vector<uint8_t>> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// A fresh folder of our own under the system's temporary folder.
std::optional<fs::path> MakeScratchFolder() {
  std::error_code ec;
  const fs::path base = fs::temp_directory_path(ec);
  if (ec) return std::nullopt;
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path candidate =
        base / ("morvane-pictures-" + std::to_string(stamp) + "-" + std::to_string(attempt));
    if (fs::create_directory(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<PictureFile>> MakePictures(std::string& error) {
  std::vector<PictureFile> files;
  for (ResourceBitmap& t : CutTemplates()) AddBitmap(files, std::move(t));
  AddBitmap(files, DrawSkin());
  AddBitmap(files, DrawHintMarker());
  for (ResourceBitmap& b : DrawButtons()) AddBitmap(files, std::move(b));

  for (const IconResource& icon : DrawIcons()) {
    std::vector<uint8_t> bytes = EncodeIcon(icon.sizes);
    if (bytes.empty()) {
      error = "icon " + std::to_string(icon.id) + " cannot be encoded";
      return std::nullopt;
    }
    files.push_back({"resources/icons/" + std::to_string(icon.id) + "_" + icon.name + ".ico",
                     Bitmap(), std::move(bytes)});
  }
  files.push_back(
      {"resources/sounds/Tamsel.wav", Bitmap(), EncodeWav(SynthesiseChime(), kChimeSampleRate)});

  std::optional<GlyphSetSource> ranks = MakeRankGlyphSet(error);
  if (!ranks) return std::nullopt;
  const std::vector<GlyphSetSource> sets = {std::move(*ranks)};
  const std::optional<std::string> table =
      FormatGlyphTableSource(sets, "morvane-make-pictures (tools/make-pictures)");
  if (!table) {
    error = "the card ranks do not fit the glyph table";
    return std::nullopt;
  }
  files.push_back({kGlyphTablePath, Bitmap(), std::vector<uint8_t>(table->begin(), table->end())});
  return files;
}

bool WritePictures(const std::vector<PictureFile>& files, const fs::path& root,
                   std::string& error) {
  for (const PictureFile& file : files) {
    const fs::path path = root / fs::path(file.path);
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    if (ec) {
      error = "cannot make the folder of " + path.string();
      return false;
    }
    bool written = false;
    if (!file.bitmap.IsNull()) {
      written = SaveBmp24(file.bitmap, path.string());
    } else {
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(file.bytes.data()),
                static_cast<std::streamsize>(file.bytes.size()));
      written = static_cast<bool>(out);
    }
    if (!written) {
      error = "cannot write " + path.string();
      return false;
    }
  }
  return true;
}

std::optional<std::vector<std::string>> CheckPictures(const fs::path& root, std::string& error) {
  error.clear();
  std::optional<std::vector<PictureFile>> files = MakePictures(error);
  if (!files) return std::nullopt;
  const std::optional<fs::path> scratch = MakeScratchFolder();
  if (!scratch) {
    error = "cannot make a scratch folder";
    return std::nullopt;
  }
  std::vector<std::string> problems;
  if (WritePictures(*files, *scratch, error)) {
    std::set<fs::path> made;
    for (const PictureFile& file : *files) {
      made.insert((root / fs::path(file.path)).lexically_normal());
      const auto fresh = ReadFile(*scratch / fs::path(file.path));
      const auto committed = ReadFile(root / fs::path(file.path));
      if (!committed) {
        problems.push_back(file.path + ": missing");
      } else if (!fresh || *fresh != *committed) {
        problems.push_back(file.path + ": differs from what the generator makes");
      }
    }
    for (const char* folder : kGeneratedFolders) {
      std::error_code ec;
      for (const fs::directory_entry& entry : fs::directory_iterator(root / folder, ec)) {
        if (made.count(entry.path().lexically_normal()) == 0) {
          problems.push_back(std::string(folder) + "/" + entry.path().filename().string() +
                             ": not made by the generator");
        }
      }
    }
  }
  std::error_code ec;
  fs::remove_all(*scratch, ec);
  if (!error.empty()) return std::nullopt;
  std::sort(problems.begin(), problems.end());
  return problems;
}

}  // namespace morvane::pictures
