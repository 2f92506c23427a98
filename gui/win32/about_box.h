// The About box (template 100): the program's icon and name, the maker's support address and
// website as two blue links, and the legal and trademark notices.
#pragma once

#include "gui/win32/win32_api.h"

namespace morvane {

// Runs the About box modally over `owner`.
void RunAboutBox(HINSTANCE instance, HWND owner);

}  // namespace morvane
