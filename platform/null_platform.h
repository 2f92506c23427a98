// The backend of a machine with nothing on it: no screen, no windows, no input devices, a clock
// that stands still. It is active until a real backend is installed. The simulated desktop derives
// from it for the desktop window's handle and rectangle only: it answers every call itself.
#pragma once

#include "platform/port.h"

namespace morvane {

class NullPlatform : public Platform {
 public:
  // The desktop handle of the null backend. Any non-zero value would do; this is the one Windows
  // usually hands out.
  static constexpr WindowHandle kDesktopHandle = 0x10010;

  WindowHandle DesktopWindow() override { return kDesktopHandle; }
  std::vector<WindowHandle> TopLevelWindows() override { return {}; }
  std::vector<WindowHandle> Descendants(WindowHandle) override { return {}; }
  bool IsLiveWindow(WindowHandle window) override { return window == DesktopWindow(); }
  bool IsWindowVisible(WindowHandle) override { return false; }
  bool IsWindowMinimized(WindowHandle) override { return false; }
  WindowKind KindOf(WindowHandle) override { return {}; }
  std::string WindowTitle(WindowHandle) override { return {}; }
  bool GetWindowRect(WindowHandle window, Rect& out) override;
  WindowHandle ForegroundWindow() override { return kNoWindow; }
  bool SetForegroundWindow(WindowHandle) override { return false; }
  WindowHandle WindowFromPoint(Point) override { return kNoWindow; }
  WindowHandle ParentWindow(WindowHandle) override { return kNoWindow; }
  bool ResizeWindow(WindowHandle, int32_t, int32_t) override { return false; }

  Size ScreenSize() override { return {}; }
  bool CaptureScreen(int32_t, int32_t, int32_t, int32_t, uint8_t*, int32_t) override {
    return false;
  }

  void MovePointer(int32_t, int32_t) override {}
  void PlaceCursor(int32_t, int32_t) override {}
  void SendButton(MouseButton, bool) override {}
  void SendKey(Key, bool) override {}
  Point CursorPosition() override { return {0, 0}; }
  bool IsButtonDown(MouseButton) override { return false; }
  bool ButtonsSwapped() override { return false; }

  uint32_t TickCount() override { return 0; }
  void Sleep(uint32_t) override {}

  bool DispatchOneMessage() override { return false; }
  bool ArmTimer(uint32_t, uint32_t, TimerCallback) override { return false; }
  void KillTimer(uint32_t) override {}

  bool OpenUrl(const std::string&) override { return false; }
  bool PlayWavAsync(const std::string&) override { return false; }
  std::string ExecutablePath() override { return {}; }
};

}  // namespace morvane
