#include "input/mouse_input.h"

#include "platform/port.h"

namespace morvane {

int32_t ExchangeSwappedButtons(int32_t button) {
  if (!Port().ButtonsSwapped()) return button;
  if (button == 0) return 1;
  if (button == 1) return 0;
  return button;
}

bool IsMouseButtonDown(bool secondary) {
  // The platform reports physical buttons; with swapped buttons the primary one is on the right.
  const bool askRight = secondary != Port().ButtonsSwapped();
  return Port().IsButtonDown(askRight ? MouseButton::kRight : MouseButton::kLeft);
}

void MoveCursorTo(int32_t x, int32_t y) {
  Port().MovePointer(x, y);
}

void PlaceCursorAt(int32_t x, int32_t y) {
  Port().PlaceCursor(x, y);
}

void WindowPointToScreen(WindowHandle window, Point& point) {
  Rect rect;
  if (!Port().GetWindowRect(window, rect)) return;
  point.x += rect.left;
  point.y += rect.top;
}

bool IsInsideWindow(WindowHandle window, int32_t x, int32_t y) {
  Rect rect;
  if (!Port().GetWindowRect(window, rect)) return false;
  const int64_t width = int64_t{rect.right} - rect.left;
  const int64_t height = int64_t{rect.bottom} - rect.top;
  return x >= 0 && x < width + 1 && y >= 0 && y < height + 1;
}

}  // namespace morvane
