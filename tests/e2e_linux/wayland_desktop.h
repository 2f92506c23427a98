// The desktop tool's operations on a Wayland desktop run by sway: the same commands and output
// as on X11, carried out through the Wayland backend (screen copy, virtual pointer and keyboard,
// sway's IPC for windows).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace morvane::e2e {

// Whether the tool works on Wayland: WAYLAND_DISPLAY is set and DISPLAY is not.
bool OnWaylandDesktop();

// Runs a desktop command (click, key, find-window, title, activate, pointer, move, resize,
// capture); nothing when `args` is not one of them (the caller handles it), else the exit status.
std::optional<int> RunWaylandCommand(const std::vector<std::string>& args);

}  // namespace morvane::e2e
