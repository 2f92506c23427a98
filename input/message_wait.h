// Waiting without freezing the dialog: the waits between the actions of a move keep dispatching
// the thread's messages, so timers, painting and commands still run while a move is played.
#pragma once

#include <cstdint>

namespace morvane {

// Dispatches every message waiting for this thread, including those that arrive meanwhile.
void PumpMessages();

// Waits `milliseconds` by the tick count, pumping messages and then sleeping 1 ms in turn.
// A wait of 0 returns at once. Correct across the wrap-around of the tick count.
void WaitWithMessages(uint32_t milliseconds);

}  // namespace morvane
