#include "gui/qt/x11_class_hint.h"

#include <QGuiApplication>
#include <vector>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace morvane {

bool SetX11WindowClass(QWidget& window, const std::string& className) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return false;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || x11->display() == nullptr) return false;
  Display* display = x11->display();
  const auto id = static_cast<::Window>(window.winId());
  std::vector<char> name(className.begin(), className.end());
  name.push_back('\0');
  XClassHint hint;
  hint.res_name = name.data();
  hint.res_class = name.data();
  XSetClassHint(display, id, &hint);
  XFlush(display);
  return true;
}

}  // namespace morvane
