// Where the main window opens: the top-left corner of the work area, unless a browser window lies
// there. It then goes beside the browser windows (right of them, else left, else below, else
// above) and, where none of those has room, to the corner of the work area that hides the least of
// them, so that it never lies over the game it reads from the screen when that can be helped.
#pragma once

#include <vector>

#include "platform/geometry.h"
#include "platform/port.h"
#include "platform/window_handle.h"

namespace morvane {

// `workArea` and `browsers` are screen rectangles; `window` is the main window's outer size. The
// result is the window's top-left corner.
Point ChooseWindowPlace(const Rect& workArea, Size window, const std::vector<Rect>& browsers);

// On a desktop of several monitors the window opens on the monitor of the topmost browser (the
// primary one when there is no browser), whole on that monitor's work area. Everything is in the
// desktop's device pixels.
//
// The monitor the main window opens on: the one that shows most of the first browser, else the
// primary one; -1 for an empty list.
int MonitorForMainWindow(const std::vector<MonitorInfo>& monitors,
                         const std::vector<Rect>& browsers);
// The main window's top-left corner on `monitor`, beside the browsers that show on it.
Point PlaceOnMonitor(const MonitorInfo& monitor, Size window, const std::vector<Rect>& browsers);

// Keeps the main window on the game window's monitor: when the game window turns up on another
// monitor than at the last call (the user moved it there), the main window goes beside it on that
// monitor, as when it opened. Otherwise the main window stays wherever the user put it.
class MonitorFollower {
 public:
  // True when the main window was moved.
  bool Update(WindowHandle mainWindow, WindowHandle gameWindow);

 private:
  Rect gameRect_;     // the game window at the last call
  Rect gameMonitor_;  // the bounds of its monitor then; empty before the first call
};

// The visible, not minimised browser windows on the desktop, topmost first, through the port.
std::vector<WindowHandle> BrowserWindows();
// Their rectangles, each grown by what its page area lacks of the game's 848 x 600 (a browser
// window is sized to that once the game is seen in it).
std::vector<Rect> BrowserWindowRects();

}  // namespace morvane
