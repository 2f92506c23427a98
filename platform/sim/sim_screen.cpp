#include "platform/sim/sim_screen.h"

#include <algorithm>
#include <cstring>

namespace morvane {

bool SimScreen::Resize(int32_t width, int32_t height) {
  ++version_;
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    width_ = height_ = 0;
    pixels_.clear();
    return false;
  }
  width_ = width;
  height_ = height;
  pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0u);
  return true;
}

Color SimScreen::GetPixel(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return FromScreenPixel(pixels_[static_cast<std::size_t>(y) * width_ + x]);
}

void SimScreen::SetPixel(int32_t x, int32_t y, Color color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  ++version_;
  pixels_[static_cast<std::size_t>(y) * width_ + x] = ToScreenPixel(color & 0xFFFFFF);
}

void SimScreen::FillRect(const InclusiveRect& rect, Color color) {
  const int64_t left = std::max<int64_t>(std::min(rect.left, rect.right), 0);
  const int64_t right = std::min<int64_t>(std::max(rect.left, rect.right), int64_t{width_} - 1);
  const int64_t top = std::max<int64_t>(std::min(rect.top, rect.bottom), 0);
  const int64_t bottom = std::min<int64_t>(std::max(rect.top, rect.bottom), int64_t{height_} - 1);
  if (left > right || top > bottom) return;
  ++version_;
  const uint32_t value = ToScreenPixel(color & 0xFFFFFF);
  for (int64_t y = top; y <= bottom; ++y) {
    uint32_t* row = pixels_.data() + y * width_;
    std::fill(row + left, row + right + 1, value);
  }
}

void SimScreen::CopyBlock(int32_t left, int32_t top, int32_t width, int32_t height, uint8_t* pixels,
                          int32_t stride) const {
  if (pixels == nullptr || width <= 0 || height <= 0) return;
  const int64_t rowBytes = int64_t{width} * 4;
  // Visible columns of the block, in screen coordinates.
  const int64_t x0 = std::max<int64_t>(left, 0);
  const int64_t x1 = std::min<int64_t>(int64_t{left} + width, width_);
  for (int32_t row = 0; row < height; ++row) {
    uint8_t* out = pixels + static_cast<int64_t>(row) * stride;
    const int64_t y = int64_t{top} + row;
    if (y < 0 || y >= height_ || x0 >= x1) {
      std::memset(out, 0, static_cast<std::size_t>(rowBytes));
      continue;
    }
    // Off-screen columns on either side read as black; the rest is copied.
    const int64_t before = (x0 - left) * 4;
    const int64_t copied = (x1 - x0) * 4;
    if (before > 0) std::memset(out, 0, static_cast<std::size_t>(before));
    const uint32_t* src = pixels_.data() + y * width_ + x0;
    std::memcpy(out + before, src, static_cast<std::size_t>(copied));
    const int64_t after = rowBytes - before - copied;
    if (after > 0) std::memset(out + before + copied, 0, static_cast<std::size_t>(after));
  }
}

}  // namespace morvane
