// The "Program options" dialog (template 130) on its CProgramOptions model: every change of a
// control goes to the model, and the controls then show the model's view.
#pragma once

#include "gui/win32/win32_api.h"

namespace morvane {

// Runs the dialog modally over `owner`, or without one (null). True when it ended with OK: the
// settings file has then been written. While one is open, another request brings it to the front
// and returns false.
bool RunProgramOptionsDialog(HINSTANCE instance, HWND owner);

}  // namespace morvane
