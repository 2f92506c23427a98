// The compressing deflate for PNG files, where zlib is at hand (Linux builds: morvane_png_zlib).
#pragma once

#include <cstdint>
#include <vector>

namespace morvane {

// A zlib stream of `bytes` at the best compression; empty when zlib fails.
std::vector<uint8_t> ZlibDeflate(const std::vector<uint8_t>& bytes);

}  // namespace morvane
