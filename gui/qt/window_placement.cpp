#include "gui/qt/window_placement.h"

#include <algorithm>
#include <string>

#include "platform/port.h"

namespace morvane {
namespace {

bool Overlaps(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool IsBrowserClass(const std::string& name) {
  return name == "Chrome_WidgetWin_1" || name == "MozillaWindowClass" || name == "IEFrame";
}

}  // namespace

Point ChooseWindowPlace(const Rect& workArea, Size window, const std::vector<Rect>& browsers) {
  const Point topLeft{workArea.left, workArea.top};
  const Rect atTopLeft{topLeft.x, topLeft.y, topLeft.x + window.width, topLeft.y + window.height};
  const bool covers = std::any_of(browsers.begin(), browsers.end(),
                                  [&](const Rect& b) { return Overlaps(atTopLeft, b); });
  if (!covers) return topLeft;

  int32_t right = workArea.left;
  for (const Rect& b : browsers) right = std::max(right, b.right);
  const int32_t rightmost = std::max(workArea.left, workArea.right - window.width);
  return {std::min(right, rightmost), workArea.top};
}

std::vector<Rect> BrowserWindowRects() {
  std::vector<Rect> rects;
  Platform& port = Port();
  for (const WindowHandle window : port.TopLevelWindows()) {
    if (!port.IsWindowVisible(window) || port.IsWindowMinimized(window)) continue;
    if (!IsBrowserClass(port.WindowClassName(window))) continue;
    Rect rect;
    if (port.GetWindowRect(window, rect)) rects.push_back(rect);
  }
  return rects;
}

}  // namespace morvane
