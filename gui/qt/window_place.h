// Where the main window opens on the Linux desktop. Browser windows are known in the desktop's
// device pixels; Qt, when it scales the user interface (Xft.dpi, QT_SCALE_FACTOR), speaks in its
// own logical pixels, so positions are carried across at the screen's scale.
#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

namespace morvane {

// A screen's logical rectangle as Qt reports it (its top-left stays in device pixels; its size is
// scaled) and its device-pixel ratio.
struct ScreenScale {
  QRect logical;
  double ratio = 1.0;
};

QPoint LogicalToDevice(QPoint logical, const ScreenScale& screen);
QPoint DeviceToLogical(QPoint device, const ScreenScale& screen);
QRect LogicalToDevice(const QRect& logical, const ScreenScale& screen);

// Places `window` (shown afterwards by the caller) beside the browser windows, on the monitor of
// the topmost one. Answers the place in device pixels (for desktops where the toolkit cannot place
// a window and the backend does it).
QPoint PlaceBesideBrowsers(QWidget& window);

}  // namespace morvane
