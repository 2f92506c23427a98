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

void ReleaseOnTarget(WindowHandle window, MouseButton button, Point pressPoint,
                     const PointCheck& onTarget) {
  Platform& port = Port();
  if (!onTarget) {
    port.SendButton(button, false);
    return;
  }
  constexpr uint32_t kPollMs = 20;
  for (uint32_t waited = 0;; waited += kPollMs) {
    if (onTarget(port.CursorPosition())) {
      port.SendButton(button, false);
      return;
    }
    if (onTarget(pressPoint)) {
      MoveCursorTo(pressPoint.x, pressPoint.y);
      if (onTarget(port.CursorPosition())) {
        port.SendButton(button, false);
        return;
      }
    }
    if (waited >= kReleaseWaitMs) break;
    port.Sleep(kPollMs);
  }
  // Some free point of the window, the nearest to the press.
  Rect r;
  if (port.GetWindowRect(window, r) && r.Width() > 0 && r.Height() > 0) {
    constexpr int32_t kGrid = 16;
    bool found = false;
    Point best{};
    int64_t bestDistance = 0;
    for (int32_t i = 0; i < kGrid; ++i) {
      for (int32_t j = 0; j < kGrid; ++j) {
        const Point p{
            r.left + static_cast<int32_t>(int64_t{r.Width()} * (2 * i + 1) / (2 * kGrid)),
            r.top + static_cast<int32_t>(int64_t{r.Height()} * (2 * j + 1) / (2 * kGrid))};
        const int64_t dx = int64_t{p.x} - pressPoint.x;
        const int64_t dy = int64_t{p.y} - pressPoint.y;
        const int64_t distance = dx * dx + dy * dy;
        if ((!found || distance < bestDistance) && onTarget(p)) {
          found = true;
          best = p;
          bestDistance = distance;
        }
      }
    }
    if (found) {
      MoveCursorTo(best.x, best.y);
      if (onTarget(port.CursorPosition())) {
        port.SendButton(button, false);
        return;
      }
    }
  }
  // Nothing of the target shows: the press point, whose window holds the pointer until released.
  MoveCursorTo(pressPoint.x, pressPoint.y);
  port.SendButton(button, false);
}

}  // namespace morvane
