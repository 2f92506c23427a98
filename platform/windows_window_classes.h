// Windows window classes in Morvane's terms. The Win32 backend reads a window's class name from the
// system, and the simulated desktop, which imitates a Windows desktop, gives its windows such
// names; both report what the class says through the port's WindowKind.
#pragma once

#include <string>
#include <vector>

#include "platform/port.h"

namespace morvane {

// The classes of windows that never hold the game (shell parts, tool tips, system dialogs, task
// tools, Morvane's own bug-report window and toolkit windows), as case-sensitive substrings.
extern const std::vector<std::string> kNeverGameWindowClasses;

// What a window of class `className` is. The class is read as the desktop's own window search
// reads it, into a 100-character buffer (longer names are cut); a browser's page window is known
// by "Chrome_RenderWidgetHostHWND" in any letter case.
WindowKind KindOfWindowClass(const std::string& className);

}  // namespace morvane
