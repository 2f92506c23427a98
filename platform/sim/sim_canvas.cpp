#include "platform/sim/sim_canvas.h"

#include <algorithm>

#include "platform/sim/sim_screen.h"

namespace morvane {

void SimCanvas::Reset(Size windowSize, const Rect& kept) {
  windowSize_ = windowSize;
  kept_ = kept;
  if (kept_.right < kept_.left) kept_.right = kept_.left;
  if (kept_.bottom < kept_.top) kept_.bottom = kept_.top;
  const std::size_t count =
      static_cast<std::size_t>(kept_.Width()) * static_cast<std::size_t>(kept_.Height());
  pixels_.assign(count, 0u);
}

Color SimCanvas::GetPixel(int32_t x, int32_t y) const {
  if (!Holds(x, y)) return 0;
  return FromScreenPixel(Row(y)[x - kept_.left]);
}

void SimCanvas::SetPixel(int32_t x, int32_t y, Color color) {
  if (!Holds(x, y)) return;
  MutableRow(y)[x - kept_.left] = ToScreenPixel(color & 0xFFFFFF);
}

void SimCanvas::FillRect(const InclusiveRect& rect, Color color) {
  const int64_t left = std::max<int64_t>(rect.left, kept_.left);
  const int64_t right = std::min<int64_t>(int64_t{rect.right} + 1, kept_.right);
  const int64_t top = std::max<int64_t>(rect.top, kept_.top);
  const int64_t bottom = std::min<int64_t>(int64_t{rect.bottom} + 1, kept_.bottom);
  if (left >= right || top >= bottom) return;
  const uint32_t value = ToScreenPixel(color & 0xFFFFFF);
  for (int64_t y = top; y < bottom; ++y) {
    uint32_t* row = MutableRow(static_cast<int32_t>(y));
    std::fill(row + (left - kept_.left), row + (right - kept_.left), value);
  }
}

void SimCanvas::Fill(Color color) {
  std::fill(pixels_.begin(), pixels_.end(), ToScreenPixel(color & 0xFFFFFF));
}

}  // namespace morvane
