#include "platform/sim/sim_clock.h"

#include <algorithm>
#include <utility>

namespace morvane {

void SimClock::Advance(uint64_t ms) {
  AdvanceTo(now_ + ms);
}

void SimClock::AdvanceTo(uint64_t to) {
  while (!events_.empty() && events_.begin()->first <= to) {
    auto first = events_.begin();
    now_ = std::max(now_, first->first);
    std::function<void()> event = std::move(first->second);
    events_.erase(first);
    if (event) event();
  }
  now_ = std::max(now_, to);
  NoticeExpiredTimers();
}

void SimClock::At(uint64_t atMs, std::function<void()> event) {
  events_.emplace(atMs, std::move(event));
}

void SimClock::NoticeExpiredTimers() {
  for (auto& [id, timer] : timers_) {
    if (!timer.pending && now_ >= timer.due) {
      timer.pending = true;
      timer.expiredAt = now_;
    }
  }
}

bool SimClock::ArmTimer(uint32_t id, uint32_t intervalMs, std::function<void()> onExpiry) {
  Timer& timer = timers_[id];
  timer.interval = std::max(intervalMs, kMinimumTimerInterval);
  timer.due = now_ + timer.interval;
  timer.pending = false;
  timer.onExpiry = std::move(onExpiry);
  return true;
}

void SimClock::KillTimer(uint32_t id) {
  timers_.erase(id);
}

uint32_t SimClock::TimerInterval(uint32_t id) const {
  auto it = timers_.find(id);
  return it == timers_.end() ? 0 : it->second.interval;
}

void SimClock::Post(std::function<void()> message) {
  posted_.push_back(std::move(message));
}

bool SimClock::DispatchOne() {
  if (!posted_.empty()) {
    std::function<void()> message = std::move(posted_.front());
    posted_.pop_front();
    ++dispatched_;
    if (message) message();
    return true;
  }
  NoticeExpiredTimers();
  auto next = timers_.end();
  for (auto it = timers_.begin(); it != timers_.end(); ++it) {
    if (it->second.pending &&
        (next == timers_.end() || it->second.expiredAt < next->second.expiredAt)) {
      next = it;
    }
  }
  if (next == timers_.end()) return false;
  Timer& timer = next->second;
  timer.pending = false;
  timer.due = now_ + timer.interval;
  // The handler may kill or re-arm any timer, its own included.
  std::function<void()> onExpiry = timer.onExpiry;
  ++dispatched_;
  if (onExpiry) onExpiry();
  return true;
}

void SimClock::RunFor(uint64_t ms) {
  const uint64_t end = now_ + ms;
  for (;;) {
    while (DispatchOne()) {
    }
    if (now_ >= end) break;
    uint64_t next = end;
    for (const auto& [id, timer] : timers_) next = std::min(next, timer.due);
    if (!events_.empty()) next = std::min(next, events_.begin()->first);
    AdvanceTo(std::max(next, now_ + 1));
  }
}

}  // namespace morvane
