// Which preset page zoom cancels a display scale. Browsers draw a page at (display scale x zoom)
// device pixels per page pixel, and the reader needs exactly one: on a scaled display the zoom
// reset is Ctrl+0 followed by the Ctrl+minus steps that reach the zoom 100 / scale, where the
// browser has such a level.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/port.h"

namespace morvane {

// Ctrl+minus steps from zoom 100 % to the zoom that cancels `scalePercent`: Chromium 125 % -> 2
// (80 %), 150 % -> 4 (67 %, exactly 2/3), 200 % -> 5 (50 %); Firefox 125 % -> 2, 200 % -> 4.
// 100 % and an unknown scale (0 or less) need none. Nothing for a scale without such a level.
// Other browsers (Internet Explorer among them) are known to have only 100 %.
std::optional<int32_t> ZoomOutStepsForScale(BrowserFamily family, int32_t scalePercent);

// The status text shown where the display's scale has no such level: the scales that work with
// this browser family ("Set display scaling to 100, 125, 150 or 200 %").
std::string ScaleAdviceText(BrowserFamily family);

}  // namespace morvane
