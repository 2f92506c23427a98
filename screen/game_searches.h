// What the searches that find the game in a snapshot of its window share: the tolerance of the
// board anchors, and the home icon's own tolerance and the strip at the window's right edge where
// it is looked for. The locate and the zoom fit's one-to-one check search alike.
#pragma once

#include <cstdint>

#include "platform/geometry.h"

namespace morvane {

constexpr int32_t kAnchorTolerance = 25;
constexpr int32_t kHomeIconTolerance = 45;

// The home icon's strip in a window `windowWidth` pixels wide (game-window coordinates).
constexpr InclusiveRect HomeIconStrip(int32_t windowWidth) {
  return {windowWidth - 60, 70, windowWidth, 375};
}

}  // namespace morvane
