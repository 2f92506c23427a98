#include "gui/qt/window_place.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <cmath>
#include <vector>

#include "app/window_placement.h"

namespace morvane {

QPoint LogicalToDevice(QPoint logical, const ScreenScale& screen) {
  const QPoint origin = screen.logical.topLeft();
  return {origin.x() + static_cast<int>(std::lround((logical.x() - origin.x()) * screen.ratio)),
          origin.y() + static_cast<int>(std::lround((logical.y() - origin.y()) * screen.ratio))};
}

QPoint DeviceToLogical(QPoint device, const ScreenScale& screen) {
  const QPoint origin = screen.logical.topLeft();
  return {origin.x() + static_cast<int>(std::lround((device.x() - origin.x()) / screen.ratio)),
          origin.y() + static_cast<int>(std::lround((device.y() - origin.y()) / screen.ratio))};
}

QRect LogicalToDevice(const QRect& logical, const ScreenScale& screen) {
  // QRect's right/bottom are inclusive: carry the exclusive corner across.
  const QPoint topLeft = LogicalToDevice(logical.topLeft(), screen);
  const QPoint end =
      LogicalToDevice(logical.topLeft() + QPoint(logical.width(), logical.height()), screen);
  return {topLeft, end - QPoint(1, 1)};
}

namespace {

ScreenScale ScaleOf(const QScreen& screen) {
  return {screen.geometry(), screen.devicePixelRatio() > 0 ? screen.devicePixelRatio() : 1.0};
}

// The screen whose device rectangle holds `device`, else the primary one.
const QScreen* ScreenAtDevicePoint(QPoint device) {
  for (const QScreen* screen : QGuiApplication::screens()) {
    const ScreenScale scale = ScaleOf(*screen);
    if (LogicalToDevice(scale.logical, scale).contains(device)) return screen;
  }
  return QGuiApplication::primaryScreen();
}

}  // namespace

QPoint PlaceBesideBrowsers(QWidget& window) {
  const std::vector<Rect> browsers = BrowserWindowRects();
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!browsers.empty()) {
    const Point centre = browsers.front().Centre();
    screen = ScreenAtDevicePoint(QPoint(centre.x, centre.y));
  }
  if (screen == nullptr) {
    window.move(0, 0);
    return {0, 0};
  }
  const ScreenScale scale = ScaleOf(*screen);
  const QRect area = LogicalToDevice(screen->availableGeometry(), scale);
  const QSize frame = window.frameGeometry().size();
  const Size size{static_cast<int32_t>(std::lround(frame.width() * scale.ratio)),
                  static_cast<int32_t>(std::lround(frame.height() * scale.ratio))};
  const Point place = ChooseWindowPlace(
      {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()}, size,
      browsers);
  const QPoint logical = DeviceToLogical(QPoint(place.x, place.y), scale);
  // The native window exists already (the screen reader knows its handle): its frame is placed
  // directly, and the window manager is told that the place was asked for.
  if (QWindow* native = window.windowHandle()) {
    native->setFramePosition(logical);
  } else {
    window.move(logical);
  }
  return {place.x, place.y};
}

}  // namespace morvane
