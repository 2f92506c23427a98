// Writes 32-bit screen captures as PNG files (stored, uncompressed deflate): screenshots of the
// end-to-end tests, readable by any image viewer, without an image library.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace morvane::win32test {

// `pixels`: rows top-down, `width` * 4 bytes each (blue, green, red, unused). False when the file
// cannot be written.
bool WritePng(const std::string& path, int32_t width, int32_t height,
              const std::vector<uint8_t>& pixels);

}  // namespace morvane::win32test
