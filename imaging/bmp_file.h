// Reading and writing Windows .bmp files: the format of the resource bitmaps, of saved
// screenshots and of the generated templates.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "imaging/bitmap.h"

namespace morvane {

// Decodes a whole .bmp file held in memory: uncompressed 1, 4 and 8-bit palette images, 16-bit
// (5-5-5) and 24 and 32-bit true colour, and 16 and 32-bit images with bit-field masks (what many
// screenshot tools save), stored bottom-up or top-down. Palette images and 24-bit ones keep the
// file's depth (palette images get a palette of 2^bits entries; entries the file lacks are
// black); 16-bit and bit-field images become 32-bit. Malformed, truncated, unsupported or
// oversized input gives the null bitmap and, when `why` is given, the reason in words (for
// instance "unsupported compression 1 (RLE8; ...)" or "truncated: ...").
Bitmap DecodeBmp(const uint8_t* data, std::size_t size, std::string* why = nullptr);
// The file read and decoded; null when it cannot be read or decoded, with the reason in `why`.
Bitmap LoadBmpFile(const std::string& path, std::string* why = nullptr);
// Writes any non-null bitmap as an uncompressed 24-bit bottom-up .bmp file. False for a null
// bitmap or when the file cannot be written completely.
bool SaveBmp24(const Bitmap& bitmap, const std::string& path);

}  // namespace morvane
