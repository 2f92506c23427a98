// The Windows headers as the front-end uses them. Some of their names are macros that would
// rename our own members (DrawText on Canvas, PlaySound on the options model), so those macros
// are removed here and the ANSI functions are called by their full names.
#pragma once

// windows.h first (with the handle conversions ToHwnd/FromHwnd): the others build on it.
#include "platform/win32/win32_api.h"

#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>

#undef DrawText
#undef PlaySound

namespace morvane {
using win32::FromHwnd;
using win32::ToHwnd;
}  // namespace morvane
