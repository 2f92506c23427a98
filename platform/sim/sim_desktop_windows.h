// Ready-made windows for building simulated desktops: the kinds of window that a search for the
// game window must tell apart. Each draws itself in a plain colour of its own and is added on top
// of the other top-level windows (and so becomes the foreground window).
#pragma once

#include <memory>
#include <string>

#include "platform/sim/sim_platform.h"

namespace morvane {

// Any top-level window, painted in `color`.
WindowHandle AddPlainWindow(SimPlatform& desktop, const std::string& className,
                            const std::string& title, const Rect& rect, Color color);

// An ordinary application window (a text editor).
WindowHandle AddApplicationWindow(SimPlatform& desktop, const Rect& rect,
                                  const std::string& title = "Untitled - Notepad");
// A standard dialog box, class "#32770".
WindowHandle AddStandardDialog(SimPlatform& desktop, const Rect& rect,
                               const std::string& title = "Confirm");
// The store application's frame: title "Microsoft Store".
WindowHandle AddStoreWindow(SimPlatform& desktop, const Rect& rect);
// The taskbar, "Shell_TrayWnd", always on top along the screen's bottom edge, 40 pixels high.
WindowHandle AddTaskbar(SimPlatform& desktop);
// A visible window with an empty title.
WindowHandle AddUntitledWindow(SimPlatform& desktop, const Rect& rect);
// Browser frames of the other families, without a page: "IEFrame" and "MozillaWindowClass".
WindowHandle AddInternetExplorerWindow(SimPlatform& desktop, const Rect& rect);
WindowHandle AddFirefoxWindow(SimPlatform& desktop, const Rect& rect);

// A window painted in one colour that counts the button events it receives.
class SimButtonCountingContent : public SimSolidContent {
 public:
  using SimSolidContent::SimSolidContent;
  bool OnMouse(const SimMouseEvent& event) override {
    if (event.kind != SimMouseEvent::Kind::kMove) ++buttonEvents;
    return false;
  }
  int buttonEvents = 0;
};
// A small untitled always-on-top window that pops up over whatever is there (a notification, an
// update prompt) and counts the button events it receives in `counter`.
WindowHandle AddPopUp(SimPlatform& desktop, const Rect& rect,
                      const std::shared_ptr<SimButtonCountingContent>& counter);
// A black untitled window over the whole screen, on top of everything, that takes every press: the
// screen locked, or a display gone to sleep. The window queries do not list it (a desktop of its
// own), or, `listed`, do (an override-redirect window of a screen locker on X11).
WindowHandle AddLockScreen(SimPlatform& desktop, bool listed = false);

}  // namespace morvane
