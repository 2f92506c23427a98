// The outputs of a Wayland desktop and the arithmetic between the compositor's layout and the
// desktop pixels the port works in.
//
// The compositor places outputs and windows in logical units; an output of scale s shows each
// logical unit with s x s of its own pixels. The port's screen pixels are those pixels: one unit is
// one captured pixel of the output that shows it, so that a page drawn one to one on a scaled
// output reads and clicks exactly. Each output keeps its own size in pixels, and the outputs are
// laid side by side as in the layout: along each axis, every stretch of the layout counts with the
// largest scale of the outputs that cover it (1 where none does), so outputs that touch in the
// layout touch in pixels and none overlap. The layout's top-left corner is pixel 0,0.
//
// Everything here is pure arithmetic on a list of outputs, tested without a compositor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/geometry.h"

namespace morvane::wayland {

struct WaylandOutput {
  std::string name;
  Rect logical;      // where the compositor places it, in logical units
  Size pixels;       // its own size in pixels (the current mode, turned as the output is)
  double scale = 1;  // pixels per logical unit
  Rect usable;       // the logical part ordinary windows may use (panels left out); empty: all
  friend bool operator==(const WaylandOutput&, const WaylandOutput&) = default;
};

// A logical position in the layout.
struct LogicalPoint {
  double x = 0;
  double y = 0;
};

// An absolute pointer position as a fraction of the whole layout: x / xExtent of its width, from
// its left edge (the wlroots virtual pointer's motion_absolute).
struct PointerFraction {
  uint32_t x = 0;
  uint32_t y = 0;
  uint32_t xExtent = 0;
  uint32_t yExtent = 0;
  friend bool operator==(const PointerFraction&, const PointerFraction&) = default;
};

// One output's share of a capture: the compositor copies `region` (logical units, relative to the
// output's top-left corner) into a picture of `picture` pixels; the pixels from `from` on in that
// picture fill `to` (desktop pixels, inside the block asked for).
struct CapturePiece {
  std::size_t output = 0;
  Rect region;
  Size picture;
  Point from;
  Rect to;
  friend bool operator==(const CapturePiece&, const CapturePiece&) = default;
};

class OutputLayout {
 public:
  OutputLayout() = default;
  // Outputs without area are left out; the order is kept.
  explicit OutputLayout(std::vector<WaylandOutput> outputs);

  const std::vector<WaylandOutput>& Outputs() const { return outputs_; }
  bool Empty() const { return outputs_.empty(); }

  // Output `index` in desktop pixels.
  Rect PixelRect(std::size_t index) const { return pixelRects_.at(index); }
  // All outputs together: from 0,0 to the farthest corner.
  Size DesktopSize() const;
  // The smallest logical rectangle around every output.
  Rect LayoutBox() const { return layoutBox_; }
  int32_t ScalePercent(std::size_t index) const;
  // The output whose layout origin is 0,0 (where compositors put their first output), else the
  // first one.
  std::size_t PrimaryIndex() const;

  // The output that shows most of a logical rectangle, or whose area is nearest to it.
  std::size_t OutputOfLogical(const Rect& logical) const;
  // The output that shows most of a rectangle of desktop pixels, or is nearest to it.
  std::size_t OutputOfPixels(const Rect& pixels) const;

  // A logical rectangle in desktop pixels, measured from `output`'s corner at its scale (a window
  // is measured from the output that shows most of it, even where it reaches onto another).
  Rect ToPixels(const Rect& logical, std::size_t output) const;
  Rect ToPixels(const Rect& logical) const { return ToPixels(logical, OutputOfLogical(logical)); }
  // A rectangle of desktop pixels in logical units, through the output that shows most of it.
  Rect ToLogical(const Rect& pixels) const;

  // The logical point at the centre of a desktop pixel; a pixel on no output is taken to the
  // nearest pixel of the nearest output.
  LogicalPoint PixelCentre(Point pixel) const;
  // The logical point at its top-left corner (KWin's fake input takes a pixel by its corner).
  LogicalPoint PixelCorner(Point pixel) const;
  // That point as a fraction of the whole layout, `precision` steps per logical unit.
  PointerFraction PointerAt(Point pixel, uint32_t precision = 16) const;

  // How to copy a block of desktop pixels: one piece per output it meets. Parts on no output are
  // in no piece.
  std::vector<CapturePiece> PlanCapture(const Rect& pixels) const;

 private:
  // The logical point `within` a pixel's width right of and below its top-left corner.
  LogicalPoint PixelPoint(Point pixel, double within) const;

  std::vector<WaylandOutput> outputs_;
  std::vector<Rect> pixelRects_;
  Rect layoutBox_;
};

}  // namespace morvane::wayland
