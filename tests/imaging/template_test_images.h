// Small picture builders shared by the template search tests.
#pragma once

#include <cstdint>
#include <random>

#include "imaging/bitmap.h"
#include "platform/geometry.h"

namespace morvane::testing {

inline Bitmap Solid(int32_t width, int32_t height, Color color, int bits = 32) {
  Bitmap bitmap = Bitmap::Create(width, height, bits);
  bitmap.Fill(color);
  return bitmap;
}

// Every pixel a random colour; with `colors` > 0 drawn from that many fixed random colours.
inline Bitmap Noise(int32_t width, int32_t height, std::mt19937& rng, int bits = 32,
                    int colors = 0) {
  Bitmap bitmap = Bitmap::Create(width, height, bits);
  std::vector<Color> palette;
  for (int i = 0; i < colors; ++i) palette.push_back(rng() & 0xFFFFFF);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x)
      bitmap.SetPixel(x, y, colors > 0 ? palette[rng() % colors] : (rng() & 0xFFFFFF));
  return bitmap;
}

inline void Blit(Bitmap& target, const Bitmap& source, int32_t left, int32_t top) {
  for (int32_t y = 0; y < source.Height(); ++y)
    for (int32_t x = 0; x < source.Width(); ++x)
      target.SetPixel(left + x, top + y, source.GetPixel(x, y));
}

inline Bitmap Cut(const Bitmap& source, int32_t left, int32_t top, int32_t width, int32_t height,
                  int bits = 32) {
  Bitmap bitmap = Bitmap::Create(width, height, bits);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) bitmap.SetPixel(x, y, source.GetPixel(left + x, top + y));
  return bitmap;
}

// `color` with one channel (0 blue, 1 green, 2 red) moved by `delta` up, or down when up would
// leave 0..255; the colour unchanged when neither direction fits.
inline Color Nudge(Color color, int channel, int delta) {
  const int shift = channel == 0 ? 16 : channel == 1 ? 8 : 0;  // 0x00BBGGRR
  const int value = static_cast<int>((color >> shift) & 0xFF);
  int moved = value + delta;
  if (moved > 255) moved = value - delta;
  if (moved < 0) return color;
  return (color & ~(Color{0xFF} << shift)) | (static_cast<Color>(moved) << shift);
}

}  // namespace morvane::testing
