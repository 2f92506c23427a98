// The "Send Bug Report" window: a small top-level window of class "libBRDlg" that names the folder
// the bug report was written to (selectable, so it can be copied), with "Open folder" and
// "Close". It runs modally, in a message loop of its own, over the main dialog.
#pragma once

#include <string>

#include "gui/win32/win32_api.h"

namespace morvane {

// Shows the window for `reportFolder` (empty: the report could not be made) and returns when the
// user has closed it. `owner` is disabled meanwhile.
void RunBugReportWindow(HINSTANCE instance, HWND owner, const std::string& reportFolder);

}  // namespace morvane
