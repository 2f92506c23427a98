// Saving a bitmap as a PNG file (8-bit RGB, zlib-compressed), for the desktop screenshots that
// the end-to-end test keeps.
#pragma once

#include <string>

#include "imaging/bitmap.h"

namespace morvane::e2e {

// False when the bitmap is null or the file cannot be written.
bool SavePng(const Bitmap& bitmap, const std::string& path);

}  // namespace morvane::e2e
