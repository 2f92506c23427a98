// Writing pictures as PNG files (8 bits per channel, RGB or RGBA, no interlace): the screenshots
// the end-to-end tests keep and the desktop's icons. The image data are packed by a deflate
// function the caller chooses: StoredDeflate needs no library (and compresses nothing), and
// ZlibDeflate (imaging/png_zlib.h, where zlib is at hand) compresses.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "imaging/bitmap.h"

namespace morvane {

// A zlib stream (RFC 1950) of `bytes`; empty when they cannot be packed.
using PngDeflate = std::function<std::vector<uint8_t>(const std::vector<uint8_t>& bytes)>;

// A zlib stream of stored (uncompressed) deflate blocks.
std::vector<uint8_t> StoredDeflate(const std::vector<uint8_t>& bytes);

// How the pixels handed to EncodePng are laid out, rows top down without padding.
enum class PngPixels {
  kRgb,   // red, green, blue: written as RGB
  kRgba,  // red, green, blue, alpha: written as RGBA
  kBgrx,  // blue, green, red, unused (32-bit screen rows): written as RGB
};

// The PNG file's bytes; empty when the size is not positive, `pixels` is too short or the deflate
// function fails.
std::vector<uint8_t> EncodePng(int32_t width, int32_t height, PngPixels layout,
                               const std::vector<uint8_t>& pixels,
                               const PngDeflate& deflate = StoredDeflate);

// A bitmap of any depth written as RGB. False when the bitmap is null or the file cannot be
// written.
bool SavePng(const Bitmap& bitmap, const std::string& path,
             const PngDeflate& deflate = StoredDeflate);

// Replaces the file's content with `bytes`; false when it cannot be written.
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace morvane
