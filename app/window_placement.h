// Where the main window opens: the top-left corner of the work area, unless a browser window lies
// there. It then goes beside the browser windows (right of them, else left, else below, else
// above) and, where none of those has room, to the corner of the work area that hides the least of
// them, so that it never lies over the game it reads from the screen when that can be helped.
#pragma once

#include <vector>

#include "platform/geometry.h"
#include "platform/window_handle.h"

namespace morvane {

// `workArea` and `browsers` are screen rectangles; `window` is the main window's outer size. The
// result is the window's top-left corner.
Point ChooseWindowPlace(const Rect& workArea, Size window, const std::vector<Rect>& browsers);

// The visible, not minimised browser windows on the desktop, topmost first, through the port.
std::vector<WindowHandle> BrowserWindows();
// Their rectangles, each grown by what its page area lacks of the game's 848 x 600 (a browser
// window is sized to that once the game is seen in it).
std::vector<Rect> BrowserWindowRects();

}  // namespace morvane
