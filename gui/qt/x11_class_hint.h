// Naming a top-level window's class on X11 (WM_CLASS), so that other programs, and our own X11
// backend, can tell the window apart by its class as they would on Windows.
#pragma once

#include <QWidget>
#include <string>

namespace morvane {

// Creates the native window when needed and sets its WM_CLASS to `className` (both the instance
// and the class part). False when the application does not run on X11.
bool SetX11WindowClass(QWidget& window, const std::string& className);

}  // namespace morvane
