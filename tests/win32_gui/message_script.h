// Drives a modal window from inside its own message loop: a test schedules steps on a thread
// timer, starts the modal window, and each step runs (on the same thread) while the window's loop
// waits for messages. A watchdog ends every dialog of the test after a time limit, so that a
// failing step can never leave the test hanging.
#pragma once

#include <functional>

#include "gui/win32/win32_api.h"

namespace morvane::testing {

class MessageScript {
 public:
  explicit MessageScript(UINT watchdogMs = 15000);
  ~MessageScript();
  MessageScript(const MessageScript&) = delete;
  MessageScript& operator=(const MessageScript&) = delete;

  // Runs `step` once, `delayMs` from now, from the thread's message loop. Steps may schedule
  // further steps.
  void After(UINT delayMs, std::function<void()> step);

  // Runs `then` as soon as `done` holds, checking every 50 ms, or after `timeoutMs` at the latest
  // (the step then finds the condition still false).
  void When(std::function<bool()> done, UINT timeoutMs, std::function<void()> then);

  bool WatchdogFired() const;
};

// The top-level dialog of this process with that caption; null when there is none.
HWND FindDialog(const char* caption);

// Lets messages that are already queued be handled (timers excepted).
void PumpPending();

}  // namespace morvane::testing
