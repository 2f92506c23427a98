// A worker starter for virtual time. Instead of starting a thread, it keeps the worker's procedure
// until the next engine poll runs it on the calling thread. To the control loop this looks like a
// search that finishes within one 20 ms polling period: GetMoves answers "still searching", the
// poll finds the search done. Every run is then the same, whatever the machine's load.
#pragma once

#include <thread>

#include "engine/engine_state.h"

namespace morvane {

// Installable as EngineState::startWorker: remembers the procedure and returns no thread.
std::thread DeferWorker(WorkerProcedure procedure, Engine* engine);

// Runs the remembered procedure, if any, and forgets it; true when one ran.
bool RunDeferredWorker();

// Forgets a remembered procedure without running it.
void DropDeferredWorker();

}  // namespace morvane
