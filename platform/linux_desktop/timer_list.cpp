#include "platform/linux_desktop/timer_list.h"

#include <algorithm>
#include <utility>

namespace morvane::linux_desktop {

void TimerList::Arm(uint32_t id, uint32_t intervalMs, TimerCallback onExpiry, uint64_t now) {
  Timer& timer = timers_[id];
  timer.interval = std::max(intervalMs, kMinimumInterval);
  timer.due = now + timer.interval;
  timer.onExpiry = std::move(onExpiry);
}

void TimerList::Kill(uint32_t id) {
  timers_.erase(id);
}

bool TimerList::RunNextDue(uint64_t now) {
  auto next = timers_.end();
  for (auto it = timers_.begin(); it != timers_.end(); ++it) {
    if (it->second.due <= now && (next == timers_.end() || it->second.due < next->second.due)) {
      next = it;
    }
  }
  if (next == timers_.end()) return false;
  next->second.due = now + next->second.interval;
  // The callback may kill or re-arm its own timer, which destroys the stored function: run a copy.
  TimerCallback callback = next->second.onExpiry;
  if (callback) callback();
  return true;
}

std::optional<uint64_t> TimerList::NextDue() const {
  std::optional<uint64_t> earliest;
  for (const auto& [id, timer] : timers_) {
    if (!earliest || timer.due < *earliest) earliest = timer.due;
  }
  return earliest;
}

}  // namespace morvane::linux_desktop
