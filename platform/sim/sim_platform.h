// The simulated desktop backend. So far it models the screen (a framebuffer tests paint) and a
// table of windows with class names, titles, rectangles, visibility and stacking order; what it
// does not model yet (input, clock, messages, timers, shell, sound) answers like the null backend.
//
// Window handles are small numbers handed out in creation order, never reused within one
// SimPlatform, and never equal to the desktop handle.
#pragma once

#include <map>
#include <string>

#include "platform/null_platform.h"
#include "platform/sim/sim_screen.h"

namespace morvane {

struct SimWindowSpec {
  std::string className;
  std::string title;
  Rect rect;  // outer rectangle in screen coordinates, right and bottom exclusive
  bool visible = true;
  bool minimized = false;
  WindowHandle parent = kNoWindow;  // kNoWindow: a top-level window
};

class SimPlatform : public NullPlatform {
 public:
  SimPlatform() = default;
  SimPlatform(int32_t screenWidth, int32_t screenHeight) : screen_(screenWidth, screenHeight) {}

  SimScreen& Screen() { return screen_; }
  const SimScreen& Screen() const { return screen_; }
  // While set, every screen capture reports failure (the copied pixels are still delivered).
  void SetCaptureFails(bool fails) { captureFails_ = fails; }
  int CaptureCount() const { return captureCount_; }

  // Adds a window on top of its siblings; kNoWindow when the parent is given but unknown.
  WindowHandle AddWindow(const SimWindowSpec& spec);
  void RemoveWindow(WindowHandle window);  // with all its descendants
  SimWindowSpec* FindWindow(WindowHandle window);
  // Moves a top-level window to the top of the stacking order.
  void RaiseWindow(WindowHandle window);

  WindowHandle DesktopWindow() override { return kDesktopHandle; }
  std::vector<WindowHandle> TopLevelWindows() override;
  std::vector<WindowHandle> Descendants(WindowHandle parent) override;
  bool IsLiveWindow(WindowHandle window) override;
  bool IsWindowVisible(WindowHandle window) override;
  bool IsWindowMinimized(WindowHandle window) override;
  std::string WindowClassName(WindowHandle window) override;
  std::string WindowTitle(WindowHandle window) override;
  bool GetWindowRect(WindowHandle window, Rect& out) override;
  // The deepest visible, not minimised window whose rectangle holds the point, topmost first.
  WindowHandle WindowFromPoint(Point screenPoint) override;
  WindowHandle ParentWindow(WindowHandle window) override;
  bool ResizeWindow(WindowHandle window, int32_t width, int32_t height) override;

  Size ScreenSize() override { return screen_.GetSize(); }
  // Succeeds whenever there is a screen and failure is not forced; a block that reaches beyond
  // the screen is copied with black for the pixels outside it.
  bool CaptureScreen(int32_t left, int32_t top, int32_t width, int32_t height, uint8_t* pixels,
                     int32_t stride) override;

 private:
  std::vector<WindowHandle> ChildrenOf(WindowHandle parent) const;  // topmost first
  WindowHandle WindowAt(WindowHandle parent, Point screenPoint) const;

  SimScreen screen_;
  bool captureFails_ = false;
  int captureCount_ = 0;
  std::map<WindowHandle, SimWindowSpec> windows_;
  // Every window in stacking order among its siblings, topmost first.
  std::vector<WindowHandle> order_;
  WindowHandle nextHandle_ = 0x100;
};

}  // namespace morvane
