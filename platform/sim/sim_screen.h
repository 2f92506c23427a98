// A framebuffer of a chosen size, 32 bits a pixel. The simulated desktop uses one as its background
// (the wallpaper that tests paint directly, under every window) and one for the composed picture
// that screen captures copy from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/geometry.h"

namespace morvane {

// A colour 0x00BBGGRR as a stored pixel 0x00RRGGBB (the bytes blue, green, red, 0), and back.
constexpr uint32_t ToScreenPixel(Color c) {
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
constexpr Color FromScreenPixel(uint32_t pixel) {
  return ToScreenPixel(pixel);
}

class SimScreen {
 public:
  // The largest width or height a simulated screen may have.
  static constexpr int32_t kMaxSide = 16384;

  SimScreen() = default;  // no screen: 0 x 0
  SimScreen(int32_t width, int32_t height) { Resize(width, height); }

  // A new black screen of that size; false (and a 0 x 0 screen) for a non-positive or absurd size.
  bool Resize(int32_t width, int32_t height);
  Size GetSize() const { return {width_, height_}; }
  bool IsEmpty() const { return width_ == 0; }

  // Colours are 0x00BBGGRR. Outside the screen GetPixel gives 0 and SetPixel does nothing.
  Color GetPixel(int32_t x, int32_t y) const;
  void SetPixel(int32_t x, int32_t y, Color color);
  // Paints the rectangle, clipped to the screen.
  void FillRect(const InclusiveRect& rect, Color color);
  void Fill(Color color) { FillRect({0, 0, width_ - 1, height_ - 1}, color); }

  // Counts every change of size or pixels, so that a reader can tell whether the picture changed.
  uint64_t Version() const { return version_; }
  // The pixels of row y (0 <= y < height), each 0x00RRGGBB, i.e. the bytes blue, green, red, 0.
  uint32_t* MutableRow(int32_t y) {
    ++version_;
    return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
  }
  const uint32_t* Row(int32_t y) const {
    return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
  }

  // Copies the block of width x height pixels at (left, top) into `pixels` (rows top-down, `stride`
  // bytes apart, bytes blue, green, red, 0). Parts of the block outside the screen are black.
  void CopyBlock(int32_t left, int32_t top, int32_t width, int32_t height, uint8_t* pixels,
                 int32_t stride) const;

 private:
  int32_t width_ = 0;
  int32_t height_ = 0;
  uint64_t version_ = 0;
  std::vector<uint32_t> pixels_;  // row-major, top row first; each value 0x00RRGGBB (B,G,R,0 bytes)
};

}  // namespace morvane
