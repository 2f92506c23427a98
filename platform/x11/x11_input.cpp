// Injected input through XTest, and the pointer's state through XQueryPointer. Buttons are
// physical: XTest presses the device's button, which the server then maps (a left-handed mapping
// turns physical button 1 into logical button 3), exactly as a real mouse would.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include "platform/x11/x11_keys.h"
#include "platform/x11/x11_platform.h"

namespace morvane::x11 {
namespace {

unsigned int PhysicalButton(MouseButton button) {
  switch (button) {
    case MouseButton::kLeft:
      return 1;
    case MouseButton::kMiddle:
      return 2;
    case MouseButton::kRight:
      return 3;
  }
  return 1;
}

struct PointerState {
  bool onScreen = false;        // the pointer is on the root's screen
  Point at{0, 0};               // root coordinates
  unsigned int buttonMask = 0;  // logical buttons and modifier keys held
};

PointerState QueryPointer(Display* display, Window root) {
  Window rootReturn = 0;
  Window child = 0;
  int windowX = 0;
  int windowY = 0;
  PointerState state;
  state.onScreen = XQueryPointer(display, root, &rootReturn, &child, &state.at.x, &state.at.y,
                                 &windowX, &windowY, &state.buttonMask) != False;
  return state;
}

}  // namespace

void X11Platform::MovePointer(int32_t x, int32_t y) {
  if (!IsOpen()) return;
  XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
  XFlush(display_);
}

void X11Platform::PlaceCursor(int32_t x, int32_t y) {
  if (!IsOpen()) return;
  XWarpPointer(display_, None, root_, 0, 0, 0, 0, x, y);
  XFlush(display_);
}

void X11Platform::SendButton(MouseButton button, bool down) {
  if (!IsOpen()) return;
  XTestFakeButtonEvent(display_, PhysicalButton(button), down ? True : False, CurrentTime);
  XFlush(display_);
}

void X11Platform::SendKey(Key key, bool down) {
  if (!IsOpen()) return;
  const KeySym keysym = KeysymForKey(key);
  if (keysym == NoSymbol) return;
  const ::KeyCode code = XKeysymToKeycode(display_, keysym);
  if (code == 0) return;
  XTestFakeKeyEvent(display_, code, down ? True : False, CurrentTime);
  XFlush(display_);
}

Point X11Platform::CursorPosition() {
  if (!IsOpen()) return {};
  const PointerState pointer = QueryPointer(display_, root_);
  if (!pointer.onScreen) return {};
  return pointer.at;
}

bool X11Platform::IsButtonDown(MouseButton button) {
  if (!IsOpen()) return false;
  const unsigned int mask = QueryPointer(display_, root_).buttonMask;
  // The state mask names logical buttons; the mapping says which one the physical button is.
  unsigned char map[32] = {};
  const int count = XGetPointerMapping(display_, map, sizeof map);
  const unsigned int physical = PhysicalButton(button);
  const unsigned int logical = static_cast<int>(physical) <= count ? map[physical - 1] : physical;
  if (logical < 1 || logical > 5) return false;
  return (mask & (Button1Mask << (logical - 1))) != 0;
}

bool X11Platform::ButtonsSwapped() {
  if (!IsOpen()) return false;
  unsigned char map[32] = {};
  const int count = XGetPointerMapping(display_, map, sizeof map);
  return count >= 3 && map[0] == 3;
}

}  // namespace morvane::x11
