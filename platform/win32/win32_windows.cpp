// Window manager operations of the Win32 backend.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/win32/win32_api.h"
#include "platform/win32/win32_platform.h"
#include "platform/windows_window_classes.h"

namespace morvane::win32 {
namespace {

BOOL CALLBACK CollectWindow(HWND hwnd, LPARAM list) {
  reinterpret_cast<std::vector<WindowHandle>*>(list)->push_back(FromHwnd(hwnd));
  return TRUE;
}

}  // namespace

WindowHandle Win32Platform::DesktopWindow() {
  return FromHwnd(::GetDesktopWindow());
}

std::vector<WindowHandle> Win32Platform::TopLevelWindows() {
  // EnumWindows walks the top-level windows in stacking order, the topmost first.
  std::vector<WindowHandle> windows;
  ::EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

std::vector<WindowHandle> Win32Platform::Descendants(WindowHandle parent) {
  // EnumChildWindows visits every level, each child before its own children.
  std::vector<WindowHandle> windows;
  if (!::IsWindow(ToHwnd(parent))) return windows;
  ::EnumChildWindows(ToHwnd(parent), CollectWindow, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

bool Win32Platform::IsLiveWindow(WindowHandle window) {
  return window != kNoWindow && ::IsWindow(ToHwnd(window)) != FALSE;
}

bool Win32Platform::IsWindowVisible(WindowHandle window) {
  return window != kNoWindow && ::IsWindowVisible(ToHwnd(window)) != FALSE;
}

bool Win32Platform::IsWindowMinimized(WindowHandle window) {
  return window != kNoWindow && ::IsIconic(ToHwnd(window)) != FALSE;
}

WindowKind Win32Platform::KindOf(WindowHandle window) {
  return KindOfWindowClass(WindowClassName(window));
}

std::string Win32Platform::WindowClassName(WindowHandle window) {
  // Class names are at most 256 characters long.
  char name[257] = {};
  if (window == kNoWindow) return {};
  const int length = ::GetClassNameA(ToHwnd(window), name, static_cast<int>(sizeof name));
  return length > 0 ? std::string(name, static_cast<std::size_t>(length)) : std::string();
}

std::string Win32Platform::WindowTitle(WindowHandle window) {
  if (window == kNoWindow || !::IsWindow(ToHwnd(window))) return {};
  const int expected = ::GetWindowTextLengthA(ToHwnd(window));
  if (expected <= 0) return {};
  // The title may change between the two calls; the copy is cut to the buffer either way.
  std::string title(static_cast<std::size_t>(expected) + 1, '\0');
  const int length = ::GetWindowTextA(ToHwnd(window), title.data(), expected + 1);
  title.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
  return title;
}

bool Win32Platform::GetWindowRect(WindowHandle window, Rect& out) {
  RECT rect;
  if (window == kNoWindow || !::GetWindowRect(ToHwnd(window), &rect)) return false;
  out = {rect.left, rect.top, rect.right, rect.bottom};
  return true;
}

WindowHandle Win32Platform::ForegroundWindow() {
  return FromHwnd(::GetForegroundWindow());
}

bool Win32Platform::SetForegroundWindow(WindowHandle window) {
  return window != kNoWindow && ::SetForegroundWindow(ToHwnd(window)) != FALSE;
}

WindowHandle Win32Platform::WindowFromPoint(Point screenPoint) {
  POINT point{screenPoint.x, screenPoint.y};
  HWND hwnd = ::WindowFromPoint(point);
  // Go down to the deepest visible child under the point.
  while (hwnd != nullptr) {
    POINT client = point;
    ::ScreenToClient(hwnd, &client);
    HWND child = ::ChildWindowFromPointEx(hwnd, client, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
    if (child == nullptr || child == hwnd) break;
    hwnd = child;
  }
  return FromHwnd(hwnd);
}

WindowHandle Win32Platform::ParentWindow(WindowHandle window) {
  if (window == kNoWindow || !::IsWindow(ToHwnd(window))) return kNoWindow;
  // GetParent would name the owner of a top-level window; the ancestor is the real parent.
  if ((::GetWindowLongPtrA(ToHwnd(window), GWL_STYLE) & WS_CHILD) == 0) return kNoWindow;
  HWND parent = ::GetAncestor(ToHwnd(window), GA_PARENT);
  if (parent == nullptr || parent == ::GetDesktopWindow()) return kNoWindow;
  return FromHwnd(parent);
}

bool Win32Platform::ResizeWindow(WindowHandle window, int32_t width, int32_t height) {
  if (window == kNoWindow || width < 0 || height < 0) return false;
  HWND hwnd = ToHwnd(window);
  if (!::IsWindow(hwnd)) return false;
  if (::IsZoomed(hwnd)) {
    // A maximised window would keep filling the screen whatever size it is given: it gets its
    // ordinary state back (without being activated) and then the new size where it was.
    RECT before;
    ::GetWindowRect(hwnd, &before);
    ::ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    return ::SetWindowPos(hwnd, nullptr, before.left, before.top, width, height,
                          SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE) != FALSE;
  }
  return ::SetWindowPos(hwnd, nullptr, 0, 0, width, height,
                        SWP_NOMOVE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE) != FALSE;
}

bool Win32Platform::MoveWindow(WindowHandle window, int32_t left, int32_t top) {
  if (window == kNoWindow || !::IsWindow(ToHwnd(window))) return false;
  return ::SetWindowPos(ToHwnd(window), nullptr, left, top, 0, 0,
                        SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE) != FALSE;
}

Rect Win32Platform::WorkArea(WindowHandle window) {
  HMONITOR monitor = window == kNoWindow
                         ? ::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY)
                         : ::MonitorFromWindow(ToHwnd(window), MONITOR_DEFAULTTONEAREST);
  MONITORINFO info = {};
  info.cbSize = sizeof info;
  if (monitor == nullptr || !::GetMonitorInfoA(monitor, &info)) return Platform::WorkArea(window);
  return {info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom};
}

}  // namespace morvane::win32

namespace morvane::win32 {
namespace {

// GetDpiForMonitor (shcore.dll, Windows 8.1 and later), looked up at run time so that the program
// still starts where it is missing.
using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI
constexpr UINT kUnscaledDpi = 96;

GetDpiForMonitorFunction LoadGetDpiForMonitor() {
  HMODULE shcore = ::LoadLibraryW(L"shcore.dll");
  if (shcore == nullptr) return nullptr;
  const FARPROC proc = ::GetProcAddress(shcore, "GetDpiForMonitor");
  // FARPROC is a generic function pointer; its real type is known from the documentation.
  return reinterpret_cast<GetDpiForMonitorFunction>(reinterpret_cast<void (*)()>(proc));
}

// The scale of a monitor in percent (0 when unknown): its own effective DPI, else the system DPI.
int32_t MonitorScalePercent(HMONITOR monitor) {
  // The process is DPI aware (its manifest), so the monitor's own DPI is reported unvirtualised.
  static const GetDpiForMonitorFunction getDpiForMonitor = LoadGetDpiForMonitor();
  UINT dpi = 0;
  if (getDpiForMonitor != nullptr && monitor != nullptr) {
    UINT dpiY = 0;
    if (FAILED(getDpiForMonitor(monitor, kEffectiveDpi, &dpi, &dpiY))) dpi = 0;
  }
  if (dpi == 0) {
    // The system DPI (the LogPixels setting) where monitors have none of their own.
    HDC screen = ::GetDC(nullptr);
    if (screen != nullptr) {
      dpi = static_cast<UINT>(::GetDeviceCaps(screen, LOGPIXELSY));
      ::ReleaseDC(nullptr, screen);
    }
  }
  return dpi == 0 ? 0 : ::MulDiv(static_cast<int>(dpi), 100, static_cast<int>(kUnscaledDpi));
}

Rect FromRECT(const RECT& r) {
  return {r.left, r.top, r.right, r.bottom};
}

BOOL CALLBACK CollectMonitor(HMONITOR monitor, HDC /*dc*/, LPRECT /*clip*/, LPARAM list) {
  MONITORINFO info = {};
  info.cbSize = sizeof info;
  if (!::GetMonitorInfoA(monitor, &info)) return TRUE;
  const bool primary = (info.dwFlags & MONITORINFOF_PRIMARY) != 0;
  reinterpret_cast<std::vector<MonitorInfo>*>(list)->push_back(
      {FromRECT(info.rcMonitor), FromRECT(info.rcWork), MonitorScalePercent(monitor), primary});
  return TRUE;
}

}  // namespace

int32_t Win32Platform::DisplayScalePercent(WindowHandle window) {
  return MonitorScalePercent(window == kNoWindow
                                 ? nullptr
                                 : ::MonitorFromWindow(ToHwnd(window), MONITOR_DEFAULTTONEAREST));
}

std::vector<MonitorInfo> Win32Platform::Monitors() {
  std::vector<MonitorInfo> monitors;
  ::EnumDisplayMonitors(nullptr, nullptr, CollectMonitor, reinterpret_cast<LPARAM>(&monitors));
  if (monitors.empty()) return Platform::Monitors();
  // The primary first, the others in the system's order.
  std::stable_partition(monitors.begin(), monitors.end(),
                        [](const MonitorInfo& m) { return m.primary; });
  return monitors;
}

}  // namespace morvane::win32
