#include "platform/null_platform.h"

namespace morvane {

bool NullPlatform::GetWindowRect(WindowHandle window, Rect& out) {
  if (window != DesktopWindow()) return false;
  const Size screen = ScreenSize();
  out = Rect{0, 0, screen.width, screen.height};
  return true;
}

}  // namespace morvane
