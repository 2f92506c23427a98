// Every file the picture generator writes, and writing or checking them under a repository root:
//   resources/bitmaps/<id>_<name>.bmp  templates, skin, buttons, hint marker (24-bit .bmp)
//   resources/icons/<id>_<name>.ico    icons 128, 133, 134
//   resources/sounds/Tamsel.wav        the start-up chime
//   imaging/glyph_table_data.inc       the built-in glyph table (the card ranks)
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "imaging/bitmap.h"

namespace morvane::pictures {

struct PictureFile {
  std::string path;            // relative to the repository root, '/' separated
  Bitmap bitmap;               // written as a 24-bit .bmp when not null
  std::vector<uint8_t> bytes;  // written as they stand otherwise
};

// The folders whose every file the generator owns (a file there that it does not make is stale).
extern const char* const kGeneratedFolders[3];
constexpr const char* kGlyphTablePath = "imaging/glyph_table_data.inc";

// All files; nullopt with `error` set when something cannot be made.
std::optional<std::vector<PictureFile>> MakePictures(std::string& error);

bool WritePictures(const std::vector<PictureFile>& files, const std::filesystem::path& root,
                   std::string& error);

// Makes every file into a scratch folder and compares it byte for byte with the one under `root`.
// Returns the relative paths that differ or are missing, then the stale files of the generated
// folders, each with a word on what is wrong; nullopt with `error` set when generating failed.
std::optional<std::vector<std::string>> CheckPictures(const std::filesystem::path& root,
                                                      std::string& error);

}  // namespace morvane::pictures
