// A browser window on the simulated desktop that shows the practice game, presented like a
// Chromium window: a top-level frame of class "Chrome_WidgetWin_1" with a toolbar along its top,
// and a child of class "Chrome_RenderWidgetHostHWND" covering the page area, which shows the page
// and receives its mouse input. With no page class the frame draws the page itself (as the other
// browser families do).
//
// Keys reach it while it is the foreground window: Ctrl and '=' (or the keypad's +) zooms in,
// Ctrl and '-' zooms out, Ctrl+0 resets the zoom to 100%; each may show a zoom bubble over the
// page's top-right corner for a while (an option). Resizing the frame resizes the page area. On a
// scaled display the page shows pixel for pixel only where scale x zoom is 1.
//
// The desktop must outlive the browser; destroying the browser closes its windows.
#pragma once

#include <memory>
#include <string>

#include "platform/sim/sim_page_view.h"
#include "platform/sim/sim_platform.h"

namespace morvane {

struct SimBrowserOptions {
  std::string className = "Chrome_WidgetWin_1";
  std::string title = "Practice Solitaire - Chromium";
  // Class of the page child; empty: no child, the frame shows the page.
  std::string pageClassName = "Chrome_RenderWidgetHostHWND";
  // The frame's outer rectangle. The default holds an 848 x 600 page.
  Rect rect = {40, 20, 40 + 848, 20 + 80 + 600};
  int32_t toolbarHeight = 80;
  int32_t border = 0;  // frame width along the left, right and bottom edges
  int zoomPercent = 100;
  // The display scale the page is drawn for, in percent, as Chromium draws it: scale x zoom device
  // pixels per page pixel. 0: the scale the desktop reports for the frame's monitor, followed
  // when the frame moves to a monitor of another scale.
  int scalePercent = 0;
  // After a zoom key, a bubble covers the top-right corner of the page area for this long, as
  // Chromium's zoom bubble does (for about 2000 ms). 0: no bubble.
  uint32_t zoomBubbleMs = 0;
  practice::SessionConfig session;
};

// The zoom bubble: its size, and its distance from the page area's right edge.
constexpr Size kZoomBubbleSize = {300, 72};
constexpr int32_t kZoomBubbleMargin = 16;

class SimBrowser {
 public:
  explicit SimBrowser(SimPlatform& desktop, SimBrowserOptions options = {});
  ~SimBrowser();
  SimBrowser(const SimBrowser&) = delete;
  SimBrowser& operator=(const SimBrowser&) = delete;

  WindowHandle Frame() const { return frame_; }
  // The page child; kNoWindow for a browser without one.
  WindowHandle PageWindow() const { return page_; }
  bool IsOpen() const;

  // The page area on the screen, from the frame's current rectangle.
  Rect PageArea() const;
  // The screen point that shows a page pixel at the current zoom.
  Point PageToScreen(Point pagePoint) const;

  const practice::Session& CurrentSession() const { return view_.CurrentSession(); }
  // The session, for changes made behind the page's back; the page is drawn afresh.
  practice::Session& MutableSession();
  const SimPageView& View() const { return view_; }

  // The user switches to another tab of this window (true) or back to the game's (false): another
  // tab shows a page of its own, and the game's page gets no input meanwhile.
  void ShowAnotherTab(bool shown);

  int ZoomPercent() const { return view_.ZoomPercent(); }
  // The display scale the page is drawn for now (the scale of the frame's monitor).
  int ScalePercent() const;
  void SetZoomPercent(int percent);
  // How many times Ctrl+0 reached the browser, and zoom keys of any kind.
  int ZoomResetCount() const { return zoomResets_; }
  int ZoomKeyCount() const { return zoomKeys_; }
  bool ZoomBubbleShown() const;

 private:
  class FrameContent;
  class PageContent;

  Size FrameSize() const;
  void LayoutPage();
  bool HandleKey(const SimKeyEvent& event);
  void RepaintPage();
  // Draws the page area with its top-left at `area`'s corner, the zoom bubble over it if shown.
  void PaintPage(SimCanvas& canvas, const Rect& area);
  void ShowZoomBubble();
  // The page area in frame coordinates.
  Rect PageAreaInFrame(Size frameSize) const;

  SimPlatform& desktop_;
  SimBrowserOptions options_;
  SimPageView view_;
  WindowHandle frame_ = kNoWindow;
  WindowHandle page_ = kNoWindow;
  int zoomResets_ = 0;
  int zoomKeys_ = 0;
  uint64_t bubbleUntil_ = 0;  // virtual time at which the zoom bubble goes
  bool bubblePainted_ = false;
  bool otherTab_ = false;
};

}  // namespace morvane
