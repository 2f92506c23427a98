// What the searches that find the game in a picture share: the tolerance of the board anchors, and
// the home icon's own tolerance, the share of its pixels that may fail, and the strip at the
// window's right edge where it is looked for. The locate, the zoom fit's one-to-one check and the
// search of a whole screen picture (page_in_picture.h) search alike.
#pragma once

#include <cstdint>

#include "platform/geometry.h"

namespace morvane {

constexpr int32_t kAnchorTolerance = 25;
constexpr int32_t kHomeIconTolerance = 45;
// The fuzzy home-icon search's allowance for failing pixels, in percent.
constexpr int32_t kHomeIconPercent = 15;

// The home icon's strip in a window `windowWidth` pixels wide (game-window coordinates).
constexpr InclusiveRect HomeIconStrip(int32_t windowWidth) {
  return {windowWidth - 60, 70, windowWidth, 375};
}

}  // namespace morvane
