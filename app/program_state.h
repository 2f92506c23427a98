// The program-wide state in one place: the engine's globals, the screen reader's locate state, the
// shared board, the imaging state, the play flags, the mouse jitter's random numbers, the settings
// record and the tick source. A fresh run of the assistant in the same process (a test, or the
// simulator's next run) starts from here.
#pragma once

namespace morvane {

void ResetProgramWideState();

}  // namespace morvane
