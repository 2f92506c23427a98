#include "platform/sim/sim_page_view.h"

#include <algorithm>
#include <vector>

#include "platform/sim/sim_screen.h"
#include "practice/layout.h"
#include "practice/page_renderer.h"

namespace morvane {
const practice::Framebuffer& SimPageView::Render() {
  if (stale_) {
    practice::RenderPage(session_, render_);
    stale_ = false;
    ++renderCount_;
  }
  return render_;
}

void SimPageView::Paint(SimCanvas& canvas, Point origin, const Rect& area) {
  const practice::Framebuffer& page = Render();
  const Rect& kept = canvas.Kept();
  const int32_t left = std::max(area.left, kept.left);
  const int32_t right = std::min(area.right, kept.right);
  const int32_t top = std::max(area.top, kept.top);
  const int32_t bottom = std::min(area.bottom, kept.bottom);
  if (left >= right || top >= bottom) return;
  // Which page column each canvas column shows (-1: beyond the page).
  std::vector<int32_t> columns(static_cast<std::size_t>(right - left));
  for (int32_t x = left; x < right; ++x) {
    const int32_t px = ViewToPage({x - origin.x, 0}).x;
    columns[static_cast<std::size_t>(x - left)] = px >= 0 && px < page.width ? px : -1;
  }
  const uint32_t background = ToScreenPixel(kSimPageBackground);
  for (int32_t y = top; y < bottom; ++y) {
    uint32_t* row = canvas.MutableRow(y) + (left - kept.left);
    const int32_t py = ViewToPage({0, y - origin.y}).y;
    if (py < 0 || py >= page.height) {
      std::fill(row, row + (right - left), background);
      continue;
    }
    const Color* source = page.pixels.data() + static_cast<std::size_t>(py) * page.width;
    if (zoom_.IsOneToOne() && columns.front() >= 0 && columns.back() >= 0) {
      // One to one: the row is a straight run of page pixels.
      const Color* from = source + columns.front();
      for (std::size_t i = 0; i < columns.size(); ++i) row[i] = ToScreenPixel(from[i] & 0xFFFFFF);
      continue;
    }
    for (std::size_t i = 0; i < columns.size(); ++i) {
      row[i] = columns[i] < 0 ? background : ToScreenPixel(source[columns[i]] & 0xFFFFFF);
    }
  }
}

bool SimPageView::OnMouse(const SimMouseEvent& event, Point view) {
  const Point page = ViewToPage(view);
  switch (event.kind) {
    case SimMouseEvent::Kind::kMove:
      session_.PointerMove(page);
      // Only a held press (a card being dragged) shows the pointer's position.
      if (event.primaryDown) stale_ = true;
      return event.primaryDown;
    case SimMouseEvent::Kind::kDown:
      if (event.button != MouseButton::kLeft) return false;
      session_.PointerDown(page);
      stale_ = true;
      return true;
    case SimMouseEvent::Kind::kUp:
      if (event.button != MouseButton::kLeft) return false;
      session_.PointerUp(page);
      stale_ = true;
      return true;
  }
  return false;
}

}  // namespace morvane
