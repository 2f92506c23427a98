// The one place where the Win32 backend includes <windows.h>, and the conversions between the
// port's window handles and HWNDs.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "platform/window_handle.h"

namespace morvane::win32 {

inline HWND ToHwnd(WindowHandle window) {
  return reinterpret_cast<HWND>(window);
}

inline WindowHandle FromHwnd(HWND hwnd) {
  return reinterpret_cast<WindowHandle>(hwnd);
}

}  // namespace morvane::win32
