// A diagnostic log for tests and support. Once opened, every change of a status cell and every
// command of the main dialog is appended as one line, written through at once:
//   "<tick ms> status <cell> <text>"
//   "<tick ms> command <id>"
// and, when the dialog closes, "<tick ms> closed games=<g> wins=<w>". The tick is the platform's
// tick count. Nothing is written while no trace is open. Used on the dialog's thread only.
#pragma once

#include <cstdint>
#include <string>

namespace morvane {

// Opens `path` for appending (closing a trace already open). False when it cannot be opened; no
// trace is open then.
bool OpenStatusTrace(const std::string& path);
void CloseStatusTrace();
bool StatusTraceOpen();

void TraceStatus(uint32_t cell, const std::string& text);
void TraceCommand(uint32_t id);
void TraceClosed(int32_t games, int32_t wins);

}  // namespace morvane
