// Where the main dialog's parts go at start-up: the four buttons, and the larger board display
// and window on screens with more logical pixels per inch than the usual 96.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/geometry.h"

namespace morvane {

// The top-left corner of a button (AutoPlay, Show Hint, Play Hint, Collapse) after start-up; each
// keeps the size kButtonWidth x kButtonHeight.
Point ButtonPlace(int32_t buttonId);

struct HighResolutionLayout {
  Rect boardDisplay;  // client coordinates
  Size window;        // the window's new size; its position is kept
};

// `dpiSum`: logical pixels per inch horizontally plus vertically (192 at 96 per inch). Nothing
// changes below 194; above, the board display grows and the window is sized from the skin.
std::optional<HighResolutionLayout> LayoutForResolution(int32_t dpiSum, Size skin);

}  // namespace morvane
