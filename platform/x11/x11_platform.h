// The platform port on an X11 desktop: Xlib for windows, XTest for input, MIT-SHM (or XGetImage)
// for the screen. See README.md for how windows, frames and browsers appear through the port.
//
// One X11Platform holds one connection to the display and is used from one thread (the user
// interface thread), like every backend.
//
// This header includes no X header: their macros (None, Bool, KeyPress, ...) clash with other
// toolkits' names in the files that install the backend.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/linux_desktop/keep_awake.h"
#include "platform/linux_desktop/timer_list.h"
#include "platform/port.h"
#include "platform/x11/x11_browser.h"

struct _XDisplay;  // Xlib's Display

namespace morvane::x11 {

class ErrorHandlerScope;
class ScreenGrabber;

// X ids (windows, atoms) as Xlib spells them: unsigned long.
using XId = unsigned long;

struct X11Options {
  // The display to open; empty for $DISPLAY.
  std::string displayName;
  // False makes screen copies use XGetImage even where shared memory works.
  bool allowSharedMemory = true;
  // How long ResizeWindow and SetForegroundWindow wait for the window manager to carry a request
  // out before they answer.
  uint32_t settleTimeoutMs = 250;
};

class X11Platform : public Platform {
 public:
  explicit X11Platform(X11Options options = {});
  ~X11Platform() override;
  X11Platform(const X11Platform&) = delete;
  X11Platform& operator=(const X11Platform&) = delete;

  // False when the display could not be opened; every operation then answers like a machine
  // without a screen (empty lists, failed captures, no input).
  bool IsOpen() const { return display_ != nullptr; }
  _XDisplay* XDisplay() const { return display_; }
  // Whether an EWMH window manager runs on the display (checked when asked).
  bool HasWindowManager();
  bool CapturesWithSharedMemory() const;

  // --- Window manager -------------------------------------------------------------------------
  WindowHandle DesktopWindow() override;
  std::vector<WindowHandle> TopLevelWindows() override;
  std::vector<WindowHandle> Descendants(WindowHandle parent) override;
  bool IsLiveWindow(WindowHandle window) override;
  bool IsWindowVisible(WindowHandle window) override;
  bool IsWindowMinimized(WindowHandle window) override;
  WindowKind KindOf(WindowHandle window) override;
  std::string WindowTitle(WindowHandle window) override;
  bool GetWindowRect(WindowHandle window, Rect& out) override;
  WindowHandle ForegroundWindow() override;
  bool SetForegroundWindow(WindowHandle window) override;
  WindowHandle WindowFromPoint(Point screenPoint) override;
  std::optional<bool> WindowAboveOverlaps(WindowHandle window, const Rect& area) override;
  WindowHandle ParentWindow(WindowHandle window) override;
  bool ResizeWindow(WindowHandle window, int32_t width, int32_t height) override;
  // Puts the outer rectangle's top-left corner at (left, top) and waits for the window manager.
  bool MoveWindow(WindowHandle window, int32_t left, int32_t top) override;
  // A tabbed Chromium window's own geometry when it shows a known scale (a forced scale factor
  // wins over the desktop's setting), else Xft.dpi from the root window's resources; 0 when
  // neither tells.
  int32_t DisplayScalePercent(WindowHandle window) override;
  // RandR's monitors (one monitor, the screen, without RandR 1.5), each with the share of
  // _NET_WORKAREA on it and Xft.dpi's scale; the primary first.
  std::vector<MonitorInfo> Monitors() override;
  // The work area of the monitor that shows most of the window (the primary's for kNoWindow).
  Rect WorkArea(WindowHandle window) override;

  // --- Screen -----------------------------------------------------------------------------------
  Size ScreenSize() override;
  bool CaptureScreen(int32_t left, int32_t top, int32_t width, int32_t height, uint8_t* pixels,
                     int32_t stride) override;

  // --- Raw input --------------------------------------------------------------------------------
  void MovePointer(int32_t x, int32_t y) override;
  void PlaceCursor(int32_t x, int32_t y) override;
  void SendButton(MouseButton button, bool down) override;
  void SendKey(Key key, bool down) override;
  Point CursorPosition() override;
  bool IsButtonDown(MouseButton button) override;
  bool ButtonsSwapped() override;

  // --- Time -------------------------------------------------------------------------------------
  uint32_t TickCount() override;
  void Sleep(uint32_t milliseconds) override;

  // --- Messages and timers ----------------------------------------------------------------------
  bool DispatchOneMessage() override;
  bool ArmTimer(uint32_t id, uint32_t intervalMs, TimerCallback onExpiry) override;
  void KillTimer(uint32_t id) override;

  // --- Shell and sound --------------------------------------------------------------------------
  bool OpenUrl(const std::string& url) override;
  bool PlayWavAsync(const std::string& path) override;
  std::string ExecutablePath() override;
  std::string UserFolder(UserFolderKind kind) override;

  // --- Keeping the desktop awake (the session bus's screen-saver and GNOME session inhibits) -----
  bool HoldAwake(const std::string& reason) override;
  void ReleaseAwake() override;

 private:
  struct WindowClass {
    std::string instance;
    std::string name;
  };
  // What the page-area search last found for a tabbed Chromium window.
  struct PageTopMemo {
    int32_t offset = 0;
  };

  XId AtomFor(const char* name);
  std::optional<std::vector<unsigned long>> ReadCardinals(XId window, XId property, XId type);
  std::optional<std::string> ReadText(XId window, XId property, XId type);
  bool ReadClass(XId window, WindowClass& out);
  BrowserKind BrowserOf(XId window);

  // The window manager's frame around a client (the ancestor just below the root), or the
  // client itself when it has none; 0 when the window is gone.
  XId FrameOf(XId client);
  // Root-coordinate rectangles.
  bool ClientRect(XId window, Rect& out);
  bool OuterRect(XId window, Rect& out);
  bool PageRect(XId browser, Rect& out);
  int32_t PageTopOffset(XId browser, const Rect& inner);
  // The display scale of a Chromium window in percent, from its page's first row where that was
  // measured, else Xft.dpi; 0 when neither tells.
  int32_t ChromiumScalePercent(XId browser);
  bool IsCovered(XId browser, const Rect& area);

  // The client window that holds `window` (itself, or the client below its frame).
  XId ClientOf(XId window);
  XId FindClientBelow(XId window, int depth);
  // The deepest showing descendant of `window` that holds a root point; `window` when none does.
  XId DeepestChildAt(XId window, Point screenPoint);
  bool IsShowing(XId window);
  bool IsMinimizedClient(XId window);

  bool HasNetWmState(XId window, const char* state);
  void SendToWindowManager(XId window, const char* message, const std::vector<long>& data);
  // Polls `condition` until it holds or the settle time is over; whether it held.
  bool WaitUntil(const std::function<bool()>& condition);

  uint64_t NowMs() const;

  X11Options options_;
  _XDisplay* display_ = nullptr;
  XId root_ = 0;
  std::unique_ptr<ErrorHandlerScope> errorHandler_;
  std::unique_ptr<ScreenGrabber> grabber_;
  std::map<std::string, XId> atoms_;
  std::map<XId, PageTopMemo> pageTops_;
  linux_desktop::TimerList timers_;
  linux_desktop::KeepAwake keepAwake_{"Morvane"};
};

}  // namespace morvane::x11
