// The practice game's page as a browser shows it: the session's 848 x 600 render, drawn at the
// top-left of the page area at the browser's zoom (nearest-neighbour scaling), with the site's
// background colour beyond it; and mouse input taken back through the zoom to page pixels.
#pragma once

#include <utility>

#include "platform/sim/sim_window_content.h"
#include "practice/framebuffer.h"
#include "practice/page_zoom.h"
#include "practice/session.h"

namespace morvane {

// The site's page colour, which the browser shows where the page's own picture ends.
constexpr Color kSimPageBackground = MakeColor(236, 239, 244);

class SimPageView {
 public:
  explicit SimPageView(practice::SessionConfig config) : session_(std::move(config)) {}

  const practice::Session& CurrentSession() const { return session_; }
  // The session for changes made outside the page's own input: the page is drawn afresh.
  practice::Session& MutableSession() {
    stale_ = true;
    return session_;
  }

  int ZoomPercent() const { return zoom_.Percent(); }
  // Sets any positive zoom (values below 1 become 1).
  void SetZoomPercent(int percent) { zoom_.SetPercent(percent); }
  // One level up or down the browser's zoom levels; false at the end of the levels.
  bool ZoomIn() { return zoom_.ZoomIn(); }
  bool ZoomOut() { return zoom_.ZoomOut(); }
  // The display scale the page is drawn for (device pixels per page pixel = scale x zoom).
  void SetScalePercent(int percent) { zoom_.SetScalePercent(percent); }
  int ScalePercent() const { return zoom_.ScalePercent(); }

  // A view offset (from the page area's top-left) to a page pixel, and the first view offset that
  // shows a page pixel (the view pixel under which that page pixel starts).
  Point ViewToPage(Point view) const { return zoom_.ViewToPage(view); }
  Point PageToView(Point page) const { return zoom_.PageToView(page); }

  // Draws the page into `canvas` with the page area's top-left at `origin` (canvas coordinates);
  // `area` (canvas coordinates) bounds the page area.
  void Paint(SimCanvas& canvas, Point origin, const Rect& area);
  // Mouse input at `view`, an offset from the page area's top-left. True when the page's picture
  // may have changed.
  bool OnMouse(const SimMouseEvent& event, Point view);

  // The page's current render (made afresh when the session changed).
  const practice::Framebuffer& Render();
  int RenderCount() const { return renderCount_; }

 private:
  practice::Session session_;
  practice::PageZoom zoom_;
  practice::Framebuffer render_;
  bool stale_ = true;
  int renderCount_ = 0;
};

}  // namespace morvane
