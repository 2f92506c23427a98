#include "gui/qt/window_place.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <vector>

#include "app/window_placement.h"
#include "platform/monitor_layout.h"
#include "platform/port.h"

namespace morvane {
namespace {

UnitScale UnitsOf(const ScreenScale& screen) {
  return {{screen.logical.left(), screen.logical.top()}, screen.ratio > 0 ? screen.ratio : 1.0};
}

}  // namespace

QPoint LogicalToDevice(QPoint logical, const ScreenScale& screen) {
  const Point p = LogicalToDevice(Point{logical.x(), logical.y()}, UnitsOf(screen));
  return {p.x, p.y};
}

QPoint DeviceToLogical(QPoint device, const ScreenScale& screen) {
  const Point p = DeviceToLogical(Point{device.x(), device.y()}, UnitsOf(screen));
  return {p.x, p.y};
}

QRect LogicalToDevice(const QRect& logical, const ScreenScale& screen) {
  // QRect's right/bottom are inclusive: carry the exclusive corner across.
  const Rect device =
      LogicalToDevice(Rect{logical.left(), logical.top(), logical.left() + logical.width(),
                           logical.top() + logical.height()},
                      UnitsOf(screen));
  return {device.left, device.top, device.Width(), device.Height()};
}

namespace {

ScreenScale ScaleOf(const QScreen& screen) {
  return {screen.geometry(), screen.devicePixelRatio() > 0 ? screen.devicePixelRatio() : 1.0};
}

// Qt's screen that covers `device` (a point in the desktop's device pixels), else the primary.
QScreen* ScreenAtDevicePoint(Point device) {
  for (QScreen* screen : QGuiApplication::screens()) {
    const ScreenScale scale = ScaleOf(*screen);
    if (LogicalToDevice(scale.logical, scale).contains(QPoint(device.x, device.y))) return screen;
  }
  return QGuiApplication::primaryScreen();
}

}  // namespace

QPoint PlaceBesideBrowsers(QWidget& window) {
  // The monitors and the browsers come from the desktop, in its device pixels; only the window's
  // own size and the place handed to Qt are in Qt's logical pixels, carried across at the scale of
  // the Qt screen that covers the chosen monitor.
  const std::vector<Rect> browsers = BrowserWindowRects();
  const std::vector<MonitorInfo> monitors = Port().Monitors();
  const int index = MonitorForMainWindow(monitors, browsers);
  if (index < 0) {
    window.move(0, 0);
    return {0, 0};
  }
  const MonitorInfo& monitor = monitors[static_cast<std::size_t>(index)];
  QScreen* screen = ScreenAtDevicePoint(monitor.bounds.Centre());
  const UnitScale units = screen != nullptr
                              ? UnitsOf(ScaleOf(*screen))
                              : UnitScale{{monitor.bounds.left, monitor.bounds.top}, 1.0};
  const QSize frame = window.frameGeometry().size();
  const Size size = LogicalToDevice(Size{frame.width(), frame.height()}, units);
  const Point place = PlaceOnMonitor(monitor, size, browsers);
  const Point logical = DeviceToLogical(place, units);
  // The native window exists already (the screen reader knows its handle): its frame is placed
  // directly, and the window manager is told that the place was asked for.
  if (QWindow* native = window.windowHandle()) {
    if (screen != nullptr) native->setScreen(screen);
    native->setFramePosition(QPoint(logical.x, logical.y));
  } else {
    window.move(logical.x, logical.y);
  }
  return {place.x, place.y};
}

}  // namespace morvane
