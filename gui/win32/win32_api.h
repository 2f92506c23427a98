// The Windows headers as the front-end uses them. Some of their names are macros that would
// rename our own members (DrawText on Canvas, PlaySound on the options model), so those macros
// are removed here and the ANSI functions are called by their full names.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// windows.h first: the others build on it.
#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>

#undef DrawText
#undef PlaySound

#include <cstdint>

#include "platform/window_handle.h"

namespace morvane {

inline WindowHandle AsHandle(HWND window) {
  return reinterpret_cast<WindowHandle>(window);
}
inline HWND AsHwnd(WindowHandle window) {
  return reinterpret_cast<HWND>(window);
}

}  // namespace morvane
