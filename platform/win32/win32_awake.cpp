// Keeping the desktop awake on Windows: the thread's execution state asks for the display and the
// system, as video players do. The state belongs to the thread that set it (and ends with it), so
// it is set and cleared on the thread that uses the backend, the user interface thread, which
// lives as long as the program.
#include "platform/win32/win32_api.h"
#include "platform/win32/win32_platform.h"

namespace morvane::win32 {

bool Win32Platform::HoldAwake(const std::string& /*reason*/) {
  if (awakeHeld_) return true;
  // ES_CONTINUOUS keeps the request until it is replaced; a zero answer means it was refused.
  awakeHeld_ =
      ::SetThreadExecutionState(ES_CONTINUOUS | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED) != 0;
  return awakeHeld_;
}

void Win32Platform::ReleaseAwake() {
  if (!awakeHeld_) return;
  ::SetThreadExecutionState(ES_CONTINUOUS);
  awakeHeld_ = false;
}

}  // namespace morvane::win32
