// Injected input and input state of the Win32 backend. Each event is its own SendInput call of
// one record, as move execution expects.
#include "platform/win32/absolute_coordinates.h"
#include "platform/win32/win32_api.h"
#include "platform/win32/win32_platform.h"

namespace morvane::win32 {
namespace {

void SendMouse(DWORD flags, LONG dx, LONG dy) {
  INPUT input = {};
  input.type = INPUT_MOUSE;
  input.mi.dx = dx;
  input.mi.dy = dy;
  input.mi.dwFlags = flags;
  ::SendInput(1, &input, sizeof input);
}

}  // namespace

void Win32Platform::MovePointer(int32_t x, int32_t y) {
  // Normalised over the whole virtual desktop, so that every monitor can be reached; the
  // coordinate is the smallest one that Windows maps back onto exactly this pixel.
  const int32_t left = ::GetSystemMetrics(SM_XVIRTUALSCREEN);
  const int32_t top = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
  const int32_t width = ::GetSystemMetrics(SM_CXVIRTUALSCREEN);
  const int32_t height = ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
  SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK,
            AbsolutePointerCoordinate(x, left, width), AbsolutePointerCoordinate(y, top, height));
}

void Win32Platform::PlaceCursor(int32_t x, int32_t y) {
  ::SetCursorPos(x, y);
}

void Win32Platform::SendButton(MouseButton button, bool down) {
  DWORD flags = 0;
  switch (button) {
    case MouseButton::kLeft:
      flags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
      break;
    case MouseButton::kRight:
      flags = down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP;
      break;
    case MouseButton::kMiddle:
      flags = down ? MOUSEEVENTF_MIDDLEDOWN : MOUSEEVENTF_MIDDLEUP;
      break;
  }
  SendMouse(flags, 0, 0);
}

void Win32Platform::SendKey(Key key, bool down) {
  switch (key) {
    case Key::kControl:
      SendVirtualKey(VK_CONTROL, down);
      return;
    case Key::kDigit0:
      SendVirtualKey('0', down);
      return;
    case Key::kMinus:
      SendVirtualKey(VK_OEM_MINUS, down);
      return;
  }
}

void Win32Platform::SendVirtualKey(uint16_t virtualKey, bool down) {
  INPUT input = {};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = virtualKey;
  input.ki.wScan = 0;
  input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
  ::SendInput(1, &input, sizeof input);
}

Point Win32Platform::CursorPosition() {
  POINT point;
  if (!::GetCursorPos(&point)) return {};
  return {point.x, point.y};
}

bool Win32Platform::IsButtonDown(MouseButton button) {
  // The asynchronous key state of the mouse buttons follows the physical buttons, whatever the
  // swap setting says, which is what the port asks for.
  int key = VK_LBUTTON;
  if (button == MouseButton::kRight) key = VK_RBUTTON;
  if (button == MouseButton::kMiddle) key = VK_MBUTTON;
  return (::GetAsyncKeyState(key) & 0x8000) != 0;
}

bool Win32Platform::ButtonsSwapped() {
  return ::GetSystemMetrics(SM_SWAPBUTTON) != 0;
}

}  // namespace morvane::win32
