// Where the main window opens: the top-left corner of the screen's work area, unless a browser
// window lies there. The window then goes to the right of the browser windows, or, where there is
// no room, to the screen's right edge, so that it never hides the game it reads from the screen.
#pragma once

#include <vector>

#include "platform/geometry.h"

namespace morvane {

// `workArea` and `browsers` are screen rectangles with right and bottom exclusive; `window` is the
// main window's outer size. The result is the window's top-left corner.
Point ChooseWindowPlace(const Rect& workArea, Size window, const std::vector<Rect>& browsers);

// The rectangles of the visible, not minimised browser windows on the desktop, through the port.
std::vector<Rect> BrowserWindowRects();

}  // namespace morvane
