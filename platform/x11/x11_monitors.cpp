// The monitors of an X11 desktop: RandR's monitors (the primary first), each with the share of the
// window manager's work area (_NET_WORKAREA) that lies on it and the desktop's one scale (Xft.dpi:
// X11 has no scale of its own per monitor).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#ifdef MORVANE_X11_RANDR
#include <X11/extensions/Xrandr.h>
#endif

#include <algorithm>

#include "platform/monitor_layout.h"
#include "platform/x11/x11_browser.h"
#include "platform/x11/x11_handles.h"
#include "platform/x11/x11_platform.h"

namespace morvane::x11 {

std::vector<MonitorInfo> X11Platform::Monitors() {
  if (!IsOpen()) return {};
  std::vector<MonitorInfo> monitors;
#ifdef MORVANE_X11_RANDR
  int eventBase = 0;
  int errorBase = 0;
  int major = 0;
  int minor = 0;
  if (XRRQueryExtension(display_, &eventBase, &errorBase) &&
      XRRQueryVersion(display_, &major, &minor) && (major > 1 || (major == 1 && minor >= 5))) {
    int count = 0;
    XRRMonitorInfo* list = XRRGetMonitors(display_, root_, True, &count);
    for (int i = 0; list != nullptr && i < count; ++i) {
      const XRRMonitorInfo& m = list[i];
      MonitorInfo info;
      info.bounds = {m.x, m.y, m.x + m.width, m.y + m.height};
      info.primary = m.primary != 0;
      if (!info.bounds.Empty()) monitors.push_back(info);
    }
    if (list != nullptr) XRRFreeMonitors(list);
  }
#endif
  const Size screen = ScreenSize();
  if (monitors.empty()) monitors.push_back({{0, 0, screen.width, screen.height}, {}, 0, true});
  // The primary first (a layout that names none: the first RandR lists).
  std::stable_partition(monitors.begin(), monitors.end(),
                        [](const MonitorInfo& m) { return m.primary; });
  monitors.front().primary = true;

  // The window manager's work area of the current desktop spans every monitor: each monitor gets
  // its share (the whole monitor where it tells none or the share is empty).
  Rect desktopWork{0, 0, screen.width, screen.height};
  const auto current = ReadCardinals(root_, AtomFor("_NET_CURRENT_DESKTOP"), XA_CARDINAL);
  const auto areas = ReadCardinals(root_, AtomFor("_NET_WORKAREA"), XA_CARDINAL);
  if (areas) {
    const std::size_t desk = current && !current->empty() ? (*current)[0] : 0;
    if (areas->size() >= (desk + 1) * 4) {
      const auto at = [&](std::size_t i) { return static_cast<int32_t>((*areas)[desk * 4 + i]); };
      desktopWork = {at(0), at(1), at(0) + at(2), at(1) + at(3)};
    }
  }
  int32_t scale = 0;
  if (const auto resources = ReadText(root_, XA_RESOURCE_MANAGER, XA_STRING)) {
    scale = ScaleFromResources(*resources).value_or(0);
  }
  for (MonitorInfo& m : monitors) {
    const Rect share = Intersection(m.bounds, desktopWork);
    m.workArea = share.Empty() ? m.bounds : share;
    m.scalePercent = scale;
  }
  return monitors;
}

Rect X11Platform::WorkArea(WindowHandle window) {
  const std::vector<MonitorInfo> monitors = Monitors();
  if (monitors.empty()) return Platform::WorkArea(window);
  Rect rect;
  if (window == kNoWindow || !GetWindowRect(window, rect)) return monitors.front().workArea;
  return WorkAreaOf(monitors, rect, monitors.front().workArea);
}

}  // namespace morvane::x11
