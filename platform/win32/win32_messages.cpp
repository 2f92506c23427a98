// Time, message dispatching and timers of the Win32 backend. Timers are window timers of a hidden
// message-only window that the backend owns; their expiries arrive as WM_TIMER messages through
// the creating thread's message queue, and so through DispatchOneMessage or any other pump.
#include <utility>

#include "platform/win32/win32_api.h"
#include "platform/win32/win32_platform.h"

namespace morvane::win32 {
namespace {

constexpr char kTimerWindowClass[] = "MorvaneTimerWindow";

// Window timer ids must not be 0: the port's id n is the window timer n + 1.
UINT_PTR WindowTimerId(uint32_t id) {
  return static_cast<UINT_PTR>(id) + 1;
}

LRESULT CALLBACK TimerWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER) {
    auto* platform = reinterpret_cast<Win32Platform*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (platform != nullptr && wParam != 0) {
      platform->OnTimerMessage(static_cast<uint32_t>(wParam - 1));
    }
    return 0;
  }
  return ::DefWindowProcA(hwnd, message, wParam, lParam);
}

}  // namespace

Win32Platform::Win32Platform() = default;

Win32Platform::~Win32Platform() {
  ReleaseAwake();
  if (timerWindow_ != nullptr) {
    HWND hwnd = static_cast<HWND>(timerWindow_);
    for (const auto& [id, callback] : timers_) ::KillTimer(hwnd, WindowTimerId(id));
    ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    ::DestroyWindow(hwnd);
  }
}

uint32_t Win32Platform::TickCount() {
  return ::GetTickCount();
}

void Win32Platform::Sleep(uint32_t milliseconds) {
  ::Sleep(milliseconds);
}

bool Win32Platform::DispatchOneMessage() {
  MSG message;
  if (!::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) return false;
  if (message.message == WM_QUIT) {
    // A quit request belongs to the loop that owns the thread: put it back and stop pumping.
    ::PostQuitMessage(static_cast<int>(message.wParam));
    return false;
  }
  ::TranslateMessage(&message);
  ::DispatchMessageA(&message);
  return true;
}

bool Win32Platform::EnsureTimerWindow() {
  if (timerWindow_ != nullptr) return true;
  HINSTANCE instance = ::GetModuleHandleA(nullptr);
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = TimerWindowProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = kTimerWindowClass;
  if (!::RegisterClassA(&windowClass) && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    return false;
  }
  HWND hwnd = ::CreateWindowExA(0, kTimerWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                instance, nullptr);
  if (hwnd == nullptr) return false;
  ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  timerWindow_ = hwnd;
  return true;
}

bool Win32Platform::ArmTimer(uint32_t id, uint32_t intervalMs, TimerCallback onExpiry) {
  if (!onExpiry || !EnsureTimerWindow()) return false;
  if (::SetTimer(static_cast<HWND>(timerWindow_), WindowTimerId(id), intervalMs, nullptr) == 0) {
    return false;
  }
  timers_[id] = std::move(onExpiry);
  return true;
}

void Win32Platform::KillTimer(uint32_t id) {
  if (timers_.erase(id) == 0 || timerWindow_ == nullptr) return;
  ::KillTimer(static_cast<HWND>(timerWindow_), WindowTimerId(id));
}

void Win32Platform::OnTimerMessage(uint32_t id) {
  const auto found = timers_.find(id);
  if (found == timers_.end()) return;  // killed after its message was queued
  // The callback may kill or re-arm its own timer: run a copy.
  TimerCallback callback = found->second;
  callback();
}

}  // namespace morvane::win32
