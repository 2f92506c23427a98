// The Linux backends' own timers, as window timers behave: an expired timer runs once from message
// dispatching, however late, and its next period counts from that run; intervals below 10 ms are
// raised to 10 ms; (re)arming an id replaces its timer. Times are 64-bit milliseconds from any
// monotonic clock, passed in so that the list can be driven by a test.
#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "platform/port.h"

namespace morvane::linux_desktop {

class TimerList {
 public:
  static constexpr uint32_t kMinimumInterval = 10;

  void Arm(uint32_t id, uint32_t intervalMs, TimerCallback onExpiry, uint64_t now);
  void Kill(uint32_t id);
  bool IsArmed(uint32_t id) const { return timers_.count(id) != 0; }

  // Runs the callback of the timer that has been due longest (the lowest id among equals) and
  // schedules its next expiry; false when no timer is due at `now`. The callback may arm and kill
  // any timer, itself included.
  bool RunNextDue(uint64_t now);
  // When the next timer expires; nothing when none is armed.
  std::optional<uint64_t> NextDue() const;

 private:
  struct Timer {
    uint32_t interval = 0;
    uint64_t due = 0;
    TimerCallback onExpiry;
  };
  std::map<uint32_t, Timer> timers_;
};

}  // namespace morvane::linux_desktop
