// The picture of one simulated window. Coordinates are the window's own: (0, 0) is the top-left
// corner of its rectangle. Only the part of the window that lies on the screen is kept (a window
// far larger than the screen costs no more than the screen); drawing elsewhere is ignored.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/geometry.h"

namespace morvane {

class SimCanvas {
 public:
  // A blank canvas for a window of `windowSize` that keeps the block `kept` of it (window
  // coordinates, inside the window).
  void Reset(Size windowSize, const Rect& kept);

  Size WindowSize() const { return windowSize_; }
  // The kept block.
  const Rect& Kept() const { return kept_; }
  bool Holds(int32_t x, int32_t y) const { return kept_.Contains({x, y}); }

  // Colours are 0x00BBGGRR. GetPixel gives 0 outside the kept block.
  Color GetPixel(int32_t x, int32_t y) const;
  void SetPixel(int32_t x, int32_t y, Color color);
  // Paints the rectangle, clipped to the kept block; an inverted rectangle paints nothing.
  void FillRect(const InclusiveRect& rect, Color color);
  void Fill(Color color);

  // Stored pixels of window row y (kept top <= y < kept bottom), from column kept left on, in the
  // screen's layout (0x00RRGGBB).
  const uint32_t* Row(int32_t y) const { return pixels_.data() + RowOffset(y); }
  uint32_t* MutableRow(int32_t y) { return pixels_.data() + RowOffset(y); }

 private:
  std::size_t RowOffset(int32_t y) const {
    return static_cast<std::size_t>(y - kept_.top) * static_cast<std::size_t>(kept_.Width());
  }

  Size windowSize_;
  Rect kept_;
  std::vector<uint32_t> pixels_;
};

}  // namespace morvane
