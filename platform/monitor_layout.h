// Arithmetic on the monitors of a desktop, as pure functions of their rectangles: which monitor
// holds a point or a window, where a window may go on it, and how a toolkit's logical pixels map
// onto the desktop's device pixels. Every backend and the window placement share it.
#pragma once

#include <vector>

#include "platform/geometry.h"
#include "platform/port.h"

namespace morvane {

// The monitor whose bounds hold the pixel; -1 when none does (a point in a gap of the layout).
int MonitorAt(const std::vector<MonitorInfo>& monitors, Point p);

// The monitor that shows most of `rect`; where it shows on none, the one nearest to its centre
// (a window dragged off every monitor still belongs somewhere). -1 only for an empty list. Ties go
// to the earlier monitor, the primary first.
int MonitorOf(const std::vector<MonitorInfo>& monitors, const Rect& rect);

// The work area of the monitor that shows most of `rect`; `fallback` for an empty list.
Rect WorkAreaOf(const std::vector<MonitorInfo>& monitors, const Rect& rect, const Rect& fallback);

// A toolkit that scales its user interface speaks of one monitor in logical pixels: the monitor's
// top-left corner keeps its device position, and distances from it are divided by the ratio
// (device pixels per logical pixel), as Qt does.
struct UnitScale {
  Point origin{0, 0};  // the monitor's top-left corner, the same in both units
  double ratio = 1.0;  // device pixels per logical pixel
};
Point LogicalToDevice(Point logical, const UnitScale& scale);
Point DeviceToLogical(Point device, const UnitScale& scale);
// A logical size in device pixels (rounded to the nearest pixel).
Size LogicalToDevice(Size logical, const UnitScale& scale);
Rect LogicalToDevice(const Rect& logical, const UnitScale& scale);

}  // namespace morvane
