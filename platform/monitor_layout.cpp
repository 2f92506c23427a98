#include "platform/monitor_layout.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace morvane {
namespace {

int64_t OverlapArea(const Rect& a, const Rect& b) {
  const Rect both = Intersection(a, b);
  if (both.Empty()) return 0;
  return int64_t{both.Width()} * both.Height();
}

// Squared distance from a point to the nearest pixel of a rectangle (0 inside it).
int64_t DistanceSquared(const Rect& r, Point p) {
  const int64_t dx = p.x < r.left     ? int64_t{r.left} - p.x
                     : p.x >= r.right ? int64_t{p.x} - (r.right - 1)
                                      : 0;
  const int64_t dy = p.y < r.top       ? int64_t{r.top} - p.y
                     : p.y >= r.bottom ? int64_t{p.y} - (r.bottom - 1)
                                       : 0;
  return dx * dx + dy * dy;
}

int32_t Round(double value) {
  return static_cast<int32_t>(std::lround(value));
}

}  // namespace

int MonitorAt(const std::vector<MonitorInfo>& monitors, Point p) {
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    if (monitors[i].bounds.Contains(p)) return static_cast<int>(i);
  }
  return -1;
}

int MonitorOf(const std::vector<MonitorInfo>& monitors, const Rect& rect) {
  int best = -1;
  int64_t bestArea = 0;
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    const int64_t area = OverlapArea(monitors[i].bounds, rect);
    if (area > bestArea) {
      bestArea = area;
      best = static_cast<int>(i);
    }
  }
  if (best >= 0) return best;
  // On no monitor (or an empty rectangle): the nearest to its centre, else the primary.
  const Point centre = rect.Centre();
  int64_t bestDistance = std::numeric_limits<int64_t>::max();
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    const int64_t distance = DistanceSquared(monitors[i].bounds, centre);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = static_cast<int>(i);
    }
  }
  return best;
}

Rect WorkAreaOf(const std::vector<MonitorInfo>& monitors, const Rect& rect, const Rect& fallback) {
  const int index = MonitorOf(monitors, rect);
  return index < 0 ? fallback : monitors[static_cast<std::size_t>(index)].workArea;
}

Point LogicalToDevice(Point logical, const UnitScale& scale) {
  return {scale.origin.x + Round((logical.x - scale.origin.x) * scale.ratio),
          scale.origin.y + Round((logical.y - scale.origin.y) * scale.ratio)};
}

Point DeviceToLogical(Point device, const UnitScale& scale) {
  const double ratio = scale.ratio > 0 ? scale.ratio : 1.0;
  return {scale.origin.x + Round((device.x - scale.origin.x) / ratio),
          scale.origin.y + Round((device.y - scale.origin.y) / ratio)};
}

Size LogicalToDevice(Size logical, const UnitScale& scale) {
  return {Round(logical.width * scale.ratio), Round(logical.height * scale.ratio)};
}

Rect LogicalToDevice(const Rect& logical, const UnitScale& scale) {
  const Point topLeft = LogicalToDevice(Point{logical.left, logical.top}, scale);
  const Point end = LogicalToDevice(Point{logical.right, logical.bottom}, scale);
  return {topLeft.x, topLeft.y, end.x, end.y};
}

}  // namespace morvane
