// Small helpers shared by Bitmap, ImageBuffer and the pixel primitives: row strides, packed palette
// indices and the nearest palette entry.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/geometry.h"

namespace morvane {

// The largest width or height of any bitmap or image buffer. Larger requests are refused, so that
// every byte count fits comfortably in 32 bits and a hostile size cannot exhaust memory.
constexpr int32_t kMaxImageSide = 16384;

constexpr bool IsSupportedSize(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide;
}

// Bytes of one row padded to a multiple of four.
constexpr int32_t PaddedStride(int32_t width, int bitsPerPixel) {
  return static_cast<int32_t>((int64_t{width} * bitsPerPixel + 31) / 32 * 4);
}

// Palette index of pixel x in a packed row of 1, 4 or 8 bits a pixel (leftmost pixel in the most
// significant bits).
inline int ReadPackedIndex(const uint8_t* row, int32_t x, int bits) {
  switch (bits) {
    case 8:
      return row[x];
    case 4:
      return (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F;
    default:
      return (row[x >> 3] >> (7 - (x & 7))) & 0x01;
  }
}

inline void WritePackedIndex(uint8_t* row, int32_t x, int bits, int index) {
  switch (bits) {
    case 8:
      row[x] = static_cast<uint8_t>(index);
      break;
    case 4: {
      const int shift = (x & 1) ? 0 : 4;
      uint8_t& byte = row[x >> 1];
      byte = static_cast<uint8_t>((byte & ~(0x0F << shift)) | ((index & 0x0F) << shift));
      break;
    }
    default: {
      const int shift = 7 - (x & 7);
      uint8_t& byte = row[x >> 3];
      byte = static_cast<uint8_t>((byte & ~(1 << shift)) | ((index & 1) << shift));
      break;
    }
  }
}

// Index of the palette entry nearest to `wanted`: smallest sum of squared channel differences,
// the first of equal ones; an exact match ends the search. `colorAt(i)` gives entry i as
// 0x00BBGGRR. -1 for an empty palette.
template <class ColorAt>
int NearestPaletteIndex(std::size_t count, ColorAt colorAt, Color wanted) {
  int best = -1;
  int64_t bestDistance = INT64_MAX;
  for (std::size_t i = 0; i < count; ++i) {
    const Color entry = colorAt(i);
    const int64_t dr = int64_t{RedOf(entry)} - RedOf(wanted);
    const int64_t dg = int64_t{GreenOf(entry)} - GreenOf(wanted);
    const int64_t db = int64_t{BlueOf(entry)} - BlueOf(wanted);
    const int64_t distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = static_cast<int>(i);
      if (distance == 0) break;
    }
  }
  return best;
}

// Whether the channels blue, green, red each lie within `tolerance` of `wanted`'s.
inline bool ChannelsMatch(uint8_t blue, uint8_t green, uint8_t red, Color wanted,
                          int32_t tolerance) {
  const int db = int{blue} - BlueOf(wanted);
  const int dg = int{green} - GreenOf(wanted);
  const int dr = int{red} - RedOf(wanted);
  return (db < 0 ? -db : db) <= tolerance && (dg < 0 ? -dg : dg) <= tolerance &&
         (dr < 0 ? -dr : dr) <= tolerance;
}

}  // namespace morvane
