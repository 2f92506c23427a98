// A simulated window that shows the practice page at a chosen place inside it, over a plain
// background, and hands the primary button's presses, moves and releases to the practice session
// in page pixels. Tests use it to put the board anywhere in a window and to watch what the
// mouse input of a move did to the game.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/sim/sim_platform.h"
#include "platform/sim/sim_window_content.h"
#include "practice/framebuffer.h"
#include "practice/session.h"

namespace morvane {

class PracticePageContent : public SimWindowContent {
 public:
  static constexpr Color kBackground = MakeColor(90, 90, 96);

  explicit PracticePageContent(practice::SessionConfig config = {}, Point pageOffset = {0, 0});

  practice::Session& Session() { return session_; }
  // Where the page's top-left corner lies in the window.
  Point PageOffset() const { return offset_; }
  void SetPageOffset(Point offset) { offset_ = offset; }
  // The session was changed from outside: draw the page afresh at the next paint.
  void PageChanged() { pageStale_ = true; }
  int PaintCount() const { return paints_; }
  // Drawn over the page on every paint, in window coordinates (marks a test adds to the page).
  void SetOverlay(std::function<void(SimCanvas&)> overlay) { overlay_ = std::move(overlay); }

  void Paint(SimCanvas& canvas) override;
  bool OnMouse(const SimMouseEvent& event) override;

 private:
  practice::Session session_;
  Point offset_;
  practice::Framebuffer page_;
  std::function<void(SimCanvas&)> overlay_;
  bool pageStale_ = true;
  int paints_ = 0;
};

// A top-level window of `className` showing a practice page; the content is returned in `content`.
WindowHandle AddPracticeWindow(SimPlatform& desktop, const Rect& rect, Point pageOffset,
                               const practice::SessionConfig& config,
                               std::shared_ptr<PracticePageContent>& content,
                               const std::string& className = "PracticeHostWindow",
                               const std::string& title = "Practice Solitaire");

}  // namespace morvane
