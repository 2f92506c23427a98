// Real Win32 windows with known classes, titles, places and colours for the backend tests. Each
// window paints itself in one colour (or four quadrant colours) and records the mouse and key
// messages it receives. Windows are destroyed with their TestWindow.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/win32/win32_api.h"

namespace morvane::win32test {

struct TestWindowDesc {
  std::string className = "MorvaneTestWindow";
  std::string title = "Morvane test window";
  Rect rect = {100, 100, 300, 250};  // screen coordinates (client coordinates for a child)
  DWORD style = WS_POPUP;            // no frame: the client area is the whole window
  HWND parent = nullptr;             // a child window when set
  HWND owner = nullptr;              // an owned top-level window when set
  bool visible = true;
  // The client area is painted in these colours (0x00BBGGRR): one colour, or top-left, top-right,
  // bottom-left and bottom-right quadrants.
  std::vector<Color> colours = {MakeColor(200, 30, 30)};
};

struct MouseMessage {
  UINT message = 0;
  Point client;
};

struct KeyMessage {
  UINT message = 0;
  WPARAM key = 0;
  bool controlDown = false;  // the control key's state as the window saw it with the message
};

class TestWindow {
 public:
  explicit TestWindow(const TestWindowDesc& desc);
  ~TestWindow();
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;

  HWND Hwnd() const { return hwnd_; }
  WindowHandle Handle() const { return reinterpret_cast<WindowHandle>(hwnd_); }
  const std::vector<MouseMessage>& Mouse() const { return mouse_; }
  const std::vector<KeyMessage>& Keys() const { return keys_; }
  void ClearMessages() {
    mouse_.clear();
    keys_.clear();
  }
  // The colour this window paints at a client point.
  Color ColourAt(int32_t x, int32_t y) const;

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void Paint();

  HWND hwnd_ = nullptr;
  std::vector<Color> colours_;
  std::vector<MouseMessage> mouse_;
  std::vector<KeyMessage> keys_;
};

// Dispatches this thread's messages for `milliseconds`.
void PumpFor(uint32_t milliseconds);
// Dispatches messages until `done` holds or `timeoutMs` passed; returns `done`'s last answer.
template <typename Done>
bool PumpUntil(Done done, uint32_t timeoutMs = 10000) {
  const DWORD start = ::GetTickCount();
  while (!done()) {
    if (::GetTickCount() - start >= timeoutMs) return done();
    PumpFor(5);
  }
  return true;
}

}  // namespace morvane::win32test
