// The Win32 backend of the platform port: USER32 for windows, input, messages and timers, GDI
// for screen copies, SendInput for injected input, Shell32 for web pages and WinMM for sound.
// Create it on the thread that runs the user interface: its timers are window timers of a hidden
// message-only window that this object owns, and they fire through that thread's messages.
#pragma once

#include <cstdint>
#include <map>

#include "platform/port.h"

namespace morvane::win32 {

class Win32Platform final : public Platform {
 public:
  Win32Platform();
  ~Win32Platform() override;
  Win32Platform(const Win32Platform&) = delete;
  Win32Platform& operator=(const Win32Platform&) = delete;

  WindowHandle DesktopWindow() override;
  std::vector<WindowHandle> TopLevelWindows() override;
  std::vector<WindowHandle> Descendants(WindowHandle parent) override;
  bool IsLiveWindow(WindowHandle window) override;
  bool IsWindowVisible(WindowHandle window) override;
  bool IsWindowMinimized(WindowHandle window) override;
  // From the window's class name (see platform/windows_window_classes.h).
  WindowKind KindOf(WindowHandle window) override;
  // The window's class name as the system tells it; empty for an unknown window.
  std::string WindowClassName(WindowHandle window);
  std::string WindowTitle(WindowHandle window) override;
  bool GetWindowRect(WindowHandle window, Rect& out) override;
  WindowHandle ForegroundWindow() override;
  bool SetForegroundWindow(WindowHandle window) override;
  WindowHandle WindowFromPoint(Point screenPoint) override;
  WindowHandle ParentWindow(WindowHandle window) override;
  bool ResizeWindow(WindowHandle window, int32_t width, int32_t height) override;
  bool MoveWindow(WindowHandle window, int32_t left, int32_t top) override;
  Rect WorkArea(WindowHandle window) override;
  // The effective DPI of the monitor that shows the window (the system DPI without per-monitor
  // values) against 96.
  int32_t DisplayScalePercent(WindowHandle window) override;
  // Every display monitor (EnumDisplayMonitors), with its work area (rcWork) and its own DPI.
  std::vector<MonitorInfo> Monitors() override;

  Size ScreenSize() override;
  bool CaptureScreen(int32_t left, int32_t top, int32_t width, int32_t height, uint8_t* pixels,
                     int32_t stride) override;

  void MovePointer(int32_t x, int32_t y) override;
  void PlaceCursor(int32_t x, int32_t y) override;
  void SendButton(MouseButton button, bool down) override;
  void SendKey(Key key, bool down) override;
  // Any key by its Windows virtual key code (VK_*), as injected input.
  void SendVirtualKey(uint16_t virtualKey, bool down);
  Point CursorPosition() override;
  bool IsButtonDown(MouseButton button) override;
  bool ButtonsSwapped() override;

  uint32_t TickCount() override;
  void Sleep(uint32_t milliseconds) override;

  bool DispatchOneMessage() override;
  bool ArmTimer(uint32_t id, uint32_t intervalMs, TimerCallback onExpiry) override;
  void KillTimer(uint32_t id) override;

  bool OpenUrl(const std::string& url) override;
  bool PlayWavAsync(const std::string& path) override;
  std::string ExecutablePath() override;
  std::string UserFolder(UserFolderKind kind) override;

  // The thread's execution state: display and system required while held (call both from the
  // thread that uses the backend).
  bool HoldAwake(const std::string& reason) override;
  void ReleaseAwake() override;

  // Runs the callback of timer `id` (called by the timer window's message handler).
  void OnTimerMessage(uint32_t id);

 private:
  bool EnsureTimerWindow();

  void* timerWindow_ = nullptr;  // HWND of the message-only timer window
  std::map<uint32_t, TimerCallback> timers_;
  bool awakeHeld_ = false;
};

}  // namespace morvane::win32
