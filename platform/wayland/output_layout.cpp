#include "platform/wayland/output_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace morvane::wayland {
namespace {

struct Span {
  int32_t low = 0;
  int32_t high = 0;
  double scale = 1;
};

// The desktop pixel of every span end along one axis: each stretch between two ends counts with
// the largest scale of the spans that cover it, 1 where none does.
std::map<int32_t, int32_t> AxisPixels(const std::vector<Span>& spans) {
  std::vector<int32_t> ends;
  for (const Span& s : spans) {
    ends.push_back(s.low);
    ends.push_back(s.high);
  }
  std::sort(ends.begin(), ends.end());
  ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
  std::map<int32_t, int32_t> pixels;
  if (ends.empty()) return pixels;
  int32_t at = 0;
  pixels[ends.front()] = at;
  for (std::size_t k = 0; k + 1 < ends.size(); ++k) {
    double slope = 0;
    for (const Span& s : spans) {
      if (s.low <= ends[k] && s.high >= ends[k + 1]) slope = std::max(slope, s.scale);
    }
    if (slope <= 0) slope = 1;
    at += static_cast<int32_t>(std::lround(slope * (ends[k + 1] - ends[k])));
    pixels[ends[k + 1]] = at;
  }
  return pixels;
}

// How far apart two rectangles lie (0 when they meet).
int64_t Gap(const Rect& a, const Rect& b) {
  const int64_t dx =
      std::max<int64_t>({0, int64_t{a.left} - b.right + 1, int64_t{b.left} - a.right + 1});
  const int64_t dy =
      std::max<int64_t>({0, int64_t{a.top} - b.bottom + 1, int64_t{b.top} - a.bottom + 1});
  return dx + dy;
}

int64_t Area(const Rect& r) {
  return r.Empty() ? 0 : int64_t{r.Width()} * r.Height();
}

// The rectangle of `rects` that shares most area with `r`, else the nearest one.
std::size_t Best(const std::vector<Rect>& rects, const Rect& r) {
  std::size_t best = 0;
  int64_t bestArea = -1;
  int64_t bestGap = std::numeric_limits<int64_t>::max();
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const int64_t area = Area(Intersection(rects[i], r));
    const int64_t gap = area > 0 ? 0 : Gap(rects[i], r);
    if (area > bestArea || (area == bestArea && area == 0 && gap < bestGap)) {
      best = i;
      bestArea = area;
      bestGap = gap;
    }
  }
  return best;
}

int32_t Round(double v) {
  return static_cast<int32_t>(std::lround(v));
}

}  // namespace

OutputLayout::OutputLayout(std::vector<WaylandOutput> outputs) {
  for (WaylandOutput& o : outputs) {
    if (o.logical.Empty() || o.pixels.width <= 0 || o.pixels.height <= 0 || !(o.scale > 0)) {
      continue;
    }
    outputs_.push_back(std::move(o));
  }
  if (outputs_.empty()) return;
  std::vector<Span> across;
  std::vector<Span> down;
  layoutBox_ = outputs_.front().logical;
  for (const WaylandOutput& o : outputs_) {
    across.push_back({o.logical.left, o.logical.right, o.scale});
    down.push_back({o.logical.top, o.logical.bottom, o.scale});
    layoutBox_ = {
        std::min(layoutBox_.left, o.logical.left), std::min(layoutBox_.top, o.logical.top),
        std::max(layoutBox_.right, o.logical.right), std::max(layoutBox_.bottom, o.logical.bottom)};
  }
  const auto xs = AxisPixels(across);
  const auto ys = AxisPixels(down);
  for (const WaylandOutput& o : outputs_) {
    const int32_t left = xs.at(o.logical.left);
    const int32_t top = ys.at(o.logical.top);
    pixelRects_.push_back({left, top, left + o.pixels.width, top + o.pixels.height});
  }
}

Size OutputLayout::DesktopSize() const {
  Size size{0, 0};
  for (const Rect& r : pixelRects_) {
    size.width = std::max(size.width, r.right);
    size.height = std::max(size.height, r.bottom);
  }
  return size;
}

int32_t OutputLayout::ScalePercent(std::size_t index) const {
  return Round(outputs_.at(index).scale * 100);
}

std::size_t OutputLayout::PrimaryIndex() const {
  for (std::size_t i = 0; i < outputs_.size(); ++i) {
    if (outputs_[i].logical.left == 0 && outputs_[i].logical.top == 0) return i;
  }
  return 0;
}

std::size_t OutputLayout::OutputOfLogical(const Rect& logical) const {
  std::vector<Rect> rects;
  for (const WaylandOutput& o : outputs_) rects.push_back(o.logical);
  return rects.empty() ? 0 : Best(rects, logical);
}

std::size_t OutputLayout::OutputOfPixels(const Rect& pixels) const {
  return pixelRects_.empty() ? 0 : Best(pixelRects_, pixels);
}

Rect OutputLayout::ToPixels(const Rect& logical, std::size_t output) const {
  if (output >= outputs_.size()) return logical;
  const WaylandOutput& o = outputs_[output];
  const Rect& at = pixelRects_[output];
  return {at.left + Round((logical.left - o.logical.left) * o.scale),
          at.top + Round((logical.top - o.logical.top) * o.scale),
          at.left + Round((logical.right - o.logical.left) * o.scale),
          at.top + Round((logical.bottom - o.logical.top) * o.scale)};
}

Rect OutputLayout::ToLogical(const Rect& pixels) const {
  if (outputs_.empty()) return pixels;
  const std::size_t i = OutputOfPixels(pixels);
  const WaylandOutput& o = outputs_[i];
  const Rect& at = pixelRects_[i];
  return {o.logical.left + Round((pixels.left - at.left) / o.scale),
          o.logical.top + Round((pixels.top - at.top) / o.scale),
          o.logical.left + Round((pixels.right - at.left) / o.scale),
          o.logical.top + Round((pixels.bottom - at.top) / o.scale)};
}

LogicalPoint OutputLayout::PixelPoint(Point pixel, double within) const {
  if (outputs_.empty()) return {pixel.x + within, pixel.y + within};
  const std::size_t i = OutputOfPixels({pixel.x, pixel.y, pixel.x + 1, pixel.y + 1});
  const WaylandOutput& o = outputs_[i];
  const Rect& at = pixelRects_[i];
  const int32_t x = std::clamp(pixel.x, at.left, at.right - 1);
  const int32_t y = std::clamp(pixel.y, at.top, at.bottom - 1);
  return {o.logical.left + (x - at.left + within) / o.scale,
          o.logical.top + (y - at.top + within) / o.scale};
}

LogicalPoint OutputLayout::PixelCentre(Point pixel) const {
  return PixelPoint(pixel, 0.5);
}

LogicalPoint OutputLayout::PixelCorner(Point pixel) const {
  return PixelPoint(pixel, 0);
}

PointerFraction OutputLayout::PointerAt(Point pixel, uint32_t precision) const {
  if (outputs_.empty() || precision == 0) return {};
  const LogicalPoint p = PixelCentre(pixel);
  const auto extentX = static_cast<uint32_t>(layoutBox_.Width()) * precision;
  const auto extentY = static_cast<uint32_t>(layoutBox_.Height()) * precision;
  const auto along = [&](double v, int32_t origin, uint32_t extent) {
    const double steps = std::floor((v - origin) * precision + 0.5);
    return static_cast<uint32_t>(std::clamp(steps, 0.0, static_cast<double>(extent - 1)));
  };
  return {along(p.x, layoutBox_.left, extentX), along(p.y, layoutBox_.top, extentY), extentX,
          extentY};
}

std::vector<CapturePiece> OutputLayout::PlanCapture(const Rect& pixels) const {
  std::vector<CapturePiece> pieces;
  for (std::size_t i = 0; i < outputs_.size(); ++i) {
    const Rect part = Intersection(pixels, pixelRects_[i]);
    if (part.Empty()) continue;
    const WaylandOutput& o = outputs_[i];
    const Rect& at = pixelRects_[i];
    // The part in the output's own pixels, then the logical block around it.
    const Rect own{part.left - at.left, part.top - at.top, part.right - at.left,
                   part.bottom - at.top};
    const auto down = [&](int32_t v, int32_t limit) {
      return std::clamp(static_cast<int32_t>(std::floor(v / o.scale)), 0, limit);
    };
    const auto up = [&](int32_t v, int32_t limit) {
      return std::clamp(static_cast<int32_t>(std::ceil(v / o.scale)), 0, limit);
    };
    const Rect region{down(own.left, o.logical.Width()), down(own.top, o.logical.Height()),
                      up(own.right, o.logical.Width()), up(own.bottom, o.logical.Height())};
    // The compositor copies the pixels from round(start x scale) to round(end x scale), inside
    // the output.
    const int32_t x0 = Round(region.left * o.scale);
    const int32_t y0 = Round(region.top * o.scale);
    const int32_t x1 = std::min(Round(region.right * o.scale), o.pixels.width);
    const int32_t y1 = std::min(Round(region.bottom * o.scale), o.pixels.height);
    pieces.push_back({i, region, {x1 - x0, y1 - y0}, {own.left - x0, own.top - y0}, part});
  }
  return pieces;
}

}  // namespace morvane::wayland
