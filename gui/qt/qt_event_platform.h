// The platform port as the Qt front-end installs it: the real desktop backend for everything but
// message pumping and timers, which must be Qt's own. The screen reader dispatches pending
// messages while it waits during a move; those are Qt's events, and the timers it arms run from
// Qt's event loop.
#pragma once

#include <QTimer>
#include <map>
#include <memory>

#include "platform/port.h"

namespace morvane {

class QtEventPlatform : public Platform {
 public:
  // `inner` must outlive this object.
  explicit QtEventPlatform(Platform& inner) : inner_(inner) {}
  ~QtEventPlatform() override;

  WindowHandle DesktopWindow() override { return inner_.DesktopWindow(); }
  std::vector<WindowHandle> TopLevelWindows() override { return inner_.TopLevelWindows(); }
  std::vector<WindowHandle> Descendants(WindowHandle parent) override {
    return inner_.Descendants(parent);
  }
  bool IsLiveWindow(WindowHandle window) override { return inner_.IsLiveWindow(window); }
  bool IsWindowVisible(WindowHandle window) override { return inner_.IsWindowVisible(window); }
  bool IsWindowMinimized(WindowHandle window) override { return inner_.IsWindowMinimized(window); }
  WindowKind KindOf(WindowHandle window) override { return inner_.KindOf(window); }
  std::string WindowTitle(WindowHandle window) override { return inner_.WindowTitle(window); }
  bool GetWindowRect(WindowHandle window, Rect& out) override {
    return inner_.GetWindowRect(window, out);
  }
  WindowHandle ForegroundWindow() override { return inner_.ForegroundWindow(); }
  bool SetForegroundWindow(WindowHandle window) override {
    return inner_.SetForegroundWindow(window);
  }
  WindowHandle WindowFromPoint(Point screenPoint) override {
    return inner_.WindowFromPoint(screenPoint);
  }
  WindowHandle ParentWindow(WindowHandle window) override { return inner_.ParentWindow(window); }
  bool ResizeWindow(WindowHandle window, int32_t width, int32_t height) override {
    return inner_.ResizeWindow(window, width, height);
  }
  bool MoveWindow(WindowHandle window, int32_t left, int32_t top) override {
    return inner_.MoveWindow(window, left, top);
  }
  Rect WorkArea(WindowHandle window) override { return inner_.WorkArea(window); }
  std::vector<MonitorInfo> Monitors() override { return inner_.Monitors(); }
  int32_t DisplayScalePercent(WindowHandle window) override {
    return inner_.DisplayScalePercent(window);
  }

  Size ScreenSize() override { return inner_.ScreenSize(); }
  bool CaptureScreen(int32_t left, int32_t top, int32_t width, int32_t height, uint8_t* pixels,
                     int32_t stride) override {
    return inner_.CaptureScreen(left, top, width, height, pixels, stride);
  }

  void MovePointer(int32_t x, int32_t y) override { inner_.MovePointer(x, y); }
  void PlaceCursor(int32_t x, int32_t y) override { inner_.PlaceCursor(x, y); }
  void SendButton(MouseButton button, bool down) override { inner_.SendButton(button, down); }
  void SendKey(Key key, bool down) override { inner_.SendKey(key, down); }
  Point CursorPosition() override { return inner_.CursorPosition(); }
  bool IsButtonDown(MouseButton button) override { return inner_.IsButtonDown(button); }
  bool ButtonsSwapped() override { return inner_.ButtonsSwapped(); }

  uint32_t TickCount() override { return inner_.TickCount(); }
  void Sleep(uint32_t milliseconds) override { inner_.Sleep(milliseconds); }

  // Qt's event loop: one round of pending events (posted events, window system events, expired
  // timers) without waiting; false when there was nothing to do.
  bool DispatchOneMessage() override;
  // A QTimer per id, firing from Qt's event loop.
  bool ArmTimer(uint32_t id, uint32_t intervalMs, TimerCallback onExpiry) override;
  void KillTimer(uint32_t id) override;

  bool OpenUrl(const std::string& url) override { return inner_.OpenUrl(url); }
  bool PlayWavAsync(const std::string& path) override { return inner_.PlayWavAsync(path); }
  std::string ExecutablePath() override { return inner_.ExecutablePath(); }
  std::string UserFolder(UserFolderKind kind) override { return inner_.UserFolder(kind); }

  bool HoldAwake(const std::string& reason) override { return inner_.HoldAwake(reason); }
  void ReleaseAwake() override { inner_.ReleaseAwake(); }
  // The backend's own limitation, else the one the front-end found when it chose the backend.
  std::string DesktopLimitation() override {
    const std::string own = inner_.DesktopLimitation();
    return own.empty() ? limitation_ : own;
  }
  void SetDesktopLimitation(std::string text) { limitation_ = std::move(text); }

 private:
  std::string limitation_;
  struct PortTimer {
    std::unique_ptr<QTimer> timer;
    std::shared_ptr<TimerCallback> callback;
  };

  Platform& inner_;
  // Timers are stopped, never deleted, while the program runs: a callback may kill or re-arm the
  // timer that is calling it.
  std::map<uint32_t, PortTimer> timers_;
};

}  // namespace morvane
