// Reading and writing Windows .bmp files: the format of the resource bitmaps, of saved
// screenshots and of the generated templates.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "imaging/bitmap.h"

namespace morvane {

// Decodes a whole .bmp file held in memory: uncompressed 1, 4 and 8-bit palette images and 24 and
// 32-bit true colour, stored bottom-up or top-down. The bitmap keeps the file's depth (palette
// images get a palette of 2^bits entries; entries the file lacks are black). Malformed, truncated
// or oversized input gives the null bitmap.
Bitmap DecodeBmp(const uint8_t* data, std::size_t size);
// The file read and decoded; null when it cannot be read or decoded.
Bitmap LoadBmpFile(const std::string& path);
// Writes any non-null bitmap as an uncompressed 24-bit bottom-up .bmp file. False for a null
// bitmap or when the file cannot be written completely.
bool SaveBmp24(const Bitmap& bitmap, const std::string& path);

}  // namespace morvane
