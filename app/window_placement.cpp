#include "app/window_placement.h"

#include <algorithm>
#include <string>

#include "platform/monitor_layout.h"
#include "platform/port.h"
#include "screen/game_screen.h"
#include "screen/page_fit.h"

namespace morvane {
namespace {

int64_t OverlapArea(const Rect& a, const Rect& b) {
  if (!a.Intersects(b)) return 0;
  const int64_t w = std::min(a.right, b.right) - std::max(a.left, b.left);
  const int64_t h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return w * h;
}

Rect At(Point p, Size s) {
  return {p.x, p.y, p.x + s.width, p.y + s.height};
}

}  // namespace

Point ChooseWindowPlace(const Rect& workArea, Size window, const std::vector<Rect>& browsers) {
  auto hidden = [&](Point p) {
    int64_t area = 0;
    for (const Rect& b : browsers) area += OverlapArea(At(p, window), b);
    return area;
  };
  const Point topLeft{workArea.left, workArea.top};
  if (hidden(topLeft) == 0) return topLeft;

  Rect all = browsers.front();
  for (const Rect& b : browsers) {
    all = {std::min(all.left, b.left), std::min(all.top, b.top), std::max(all.right, b.right),
           std::max(all.bottom, b.bottom)};
  }
  const int32_t top = std::max(workArea.top, all.top);
  const int32_t left = std::max(workArea.left, all.left);
  const Point beside[] = {
      {all.right, top},                 // right of them
      {all.left - window.width, top},   // left of them
      {left, all.bottom},               // below them
      {left, all.top - window.height},  // above them
  };
  for (const Point p : beside) {
    if (workArea.Encloses(At(p, window)) && hidden(p) == 0) return p;
  }
  // No room beside them: the corner of the work area that hides the least (the game shows at the
  // top-left of a page, so the lower and right corners are tried first).
  const int32_t right = std::max(workArea.left, workArea.right - window.width);
  const int32_t bottom = std::max(workArea.top, workArea.bottom - window.height);
  const Point corners[] = {{right, bottom}, {right, workArea.top}, {workArea.left, bottom}};
  Point best = corners[0];
  for (const Point p : corners) {
    if (hidden(p) < hidden(best)) best = p;
  }
  return best;
}

int MonitorForMainWindow(const std::vector<MonitorInfo>& monitors,
                         const std::vector<Rect>& browsers) {
  if (monitors.empty()) return -1;
  if (!browsers.empty()) return MonitorOf(monitors, browsers.front());
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    if (monitors[i].primary) return static_cast<int>(i);
  }
  return 0;
}

Point PlaceOnMonitor(const MonitorInfo& monitor, Size window, const std::vector<Rect>& browsers) {
  // A work area the monitor does not report stands for the whole monitor.
  const Rect work = monitor.workArea.Empty() ? monitor.bounds : monitor.workArea;
  std::vector<Rect> shown;
  for (const Rect& b : browsers) {
    if (b.Intersects(monitor.bounds)) shown.push_back(b);
  }
  if (shown.empty()) return {work.left, work.top};
  const Point place = ChooseWindowPlace(work, window, shown);
  // Whole on the work area wherever it fits there (a browser larger than the monitor leaves the
  // corner that hides least, which ChooseWindowPlace keeps on the work area already).
  return PlaceInside(place, window, work);
}

bool MonitorFollower::Update(WindowHandle mainWindow, WindowHandle gameWindow) {
  Platform& port = Port();
  Rect game;
  if (gameWindow == kNoWindow || !port.GetWindowRect(gameWindow, game) || game == gameRect_) {
    return false;
  }
  gameRect_ = game;
  const std::vector<MonitorInfo> monitors = port.Monitors();
  const int index = MonitorOf(monitors, game);
  if (index < 0) return false;
  const MonitorInfo& monitor = monitors[static_cast<std::size_t>(index)];
  const bool moved = !gameMonitor_.Empty() && monitor.bounds != gameMonitor_;
  gameMonitor_ = monitor.bounds;
  Rect own;
  if (!moved || !port.GetWindowRect(mainWindow, own) || MonitorOf(monitors, own) == index) {
    return false;
  }
  const Point place = PlaceOnMonitor(monitor, {own.Width(), own.Height()}, BrowserWindowRects());
  return port.MoveWindow(mainWindow, place.x, place.y);
}

std::vector<WindowHandle> BrowserWindows() {
  std::vector<WindowHandle> windows;
  Platform& port = Port();
  for (const WindowHandle window : port.TopLevelWindows()) {
    if (!port.IsWindowVisible(window) || port.IsWindowMinimized(window)) continue;
    if (port.KindOf(window).browser != BrowserFamily::kOther) windows.push_back(window);
  }
  return windows;
}

std::vector<Rect> BrowserWindowRects() {
  std::vector<Rect> rects;
  for (const WindowHandle window : BrowserWindows()) {
    Rect rect;
    if (!Port().GetWindowRect(window, rect)) continue;
    // A browser whose page area is smaller than the game's grows to the right and down when the
    // game window discovery sizes it: the room it will take counts as its own.
    const WindowHandle page = FindPageChild(window);
    Rect area;
    if (page != kNoWindow && Port().GetWindowRect(page, area)) {
      rect.right += std::max(0, kWantedPageSize.width - area.Width());
      rect.bottom += std::max(0, kWantedPageSize.height - area.Height());
    }
    rects.push_back(rect);
  }
  return rects;
}

}  // namespace morvane
