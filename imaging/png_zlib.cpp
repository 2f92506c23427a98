#include "imaging/png_zlib.h"

#include <zlib.h>

namespace morvane {

std::vector<uint8_t> ZlibDeflate(const std::vector<uint8_t>& bytes) {
  uLongf packedSize = compressBound(static_cast<uLong>(bytes.size()));
  std::vector<uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, bytes.data(), static_cast<uLong>(bytes.size()), 9) !=
      Z_OK) {
    return {};
  }
  packed.resize(packedSize);
  return packed;
}

}  // namespace morvane
