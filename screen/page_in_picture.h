// Where the game's page lies in a picture of a whole screen, found from the same pictures the
// reader locates the game by (the board's anchor, its dimmed form at the end of a game, the site's
// home icon). A desktop that lists no windows (GNOME through the desktop portal) takes the page
// found here for the game's window.
#pragma once

#include <optional>

#include "imaging/bitmap.h"
#include "platform/geometry.h"

namespace morvane {

// The page's rectangle in `screen` (848 x 600, wherever the page shows at zoom 100 %); nothing
// when none of the pictures shows.
std::optional<Rect> FindGamePage(const Bitmap& screen);

}  // namespace morvane
