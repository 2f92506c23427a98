#include "tests/screen/practice_window.h"

#include "practice/page_renderer.h"

namespace morvane {

PracticePageContent::PracticePageContent(practice::SessionConfig config, Point pageOffset)
    : session_(std::move(config)), offset_(pageOffset) {}

void PracticePageContent::Paint(SimCanvas& canvas) {
  ++paints_;
  if (pageStale_) {
    practice::RenderPage(session_, page_);
    pageStale_ = false;
  }
  canvas.Fill(kBackground);
  const Rect& kept = canvas.Kept();
  for (int32_t y = 0; y < page_.height; ++y) {
    const int32_t wy = y + offset_.y;
    if (wy < kept.top || wy >= kept.bottom) continue;
    for (int32_t x = 0; x < page_.width; ++x) {
      const int32_t wx = x + offset_.x;
      if (wx < kept.left || wx >= kept.right) continue;
      canvas.SetPixel(wx, wy, page_.pixels[static_cast<std::size_t>(y) * page_.width + x]);
    }
  }
  if (overlay_) overlay_(canvas);
}

bool PracticePageContent::OnMouse(const SimMouseEvent& event) {
  const Point p{event.windowPoint.x - offset_.x, event.windowPoint.y - offset_.y};
  switch (event.kind) {
    case SimMouseEvent::Kind::kDown:
      if (event.button != MouseButton::kLeft) return false;
      session_.PointerDown(p);
      break;
    case SimMouseEvent::Kind::kMove:
      session_.PointerMove(p);
      break;
    case SimMouseEvent::Kind::kUp:
      if (event.button != MouseButton::kLeft) return false;
      session_.PointerUp(p);
      break;
  }
  pageStale_ = true;
  return true;
}

WindowHandle AddPracticeWindow(SimPlatform& desktop, const Rect& rect, Point pageOffset,
                               const practice::SessionConfig& config,
                               std::shared_ptr<PracticePageContent>& content,
                               const std::string& className, const std::string& title) {
  content = std::make_shared<PracticePageContent>(config, pageOffset);
  SimWindowDesc desc;
  desc.className = className;
  desc.title = title;
  desc.rect = rect;
  desc.content = content;
  return desktop.AddWindow(desc);
}

}  // namespace morvane
