// The simulated desktop's time and its thread's message queue. Time is virtual: it stands still
// until the program sleeps (or a test runs the message loop), so seconds of waiting cost nothing
// and every run is the same.
//
// Timers behave like window timers: an expired timer makes one message pending and no more until
// that message has been dispatched, so a long sleep never piles up ticks; the next period counts
// from the dispatch. Posted messages are dispatched before timer messages, in posting order;
// pending timers go in the order they expired (then by id).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>

namespace morvane {

class SimClock {
 public:
  // Intervals below this are raised to it, as window timers do.
  static constexpr uint32_t kMinimumTimerInterval = 10;

  // Milliseconds since the clock was made.
  uint64_t Elapsed() const { return now_; }
  // The 32-bit tick count: a start value plus the elapsed time, wrapping around.
  uint32_t TickCount() const { return static_cast<uint32_t>(tickStart_ + now_); }
  // Makes TickCount read `tick` now (to test wrap-around); timers keep their remaining time.
  void SetTickCount(uint32_t tick) { tickStart_ = static_cast<uint32_t>(tick - now_); }

  // Lets `ms` pass without dispatching anything; timers that expire become pending.
  void Advance(uint64_t ms);
  // Total time passed through Advance by the program's sleeps (RunFor not included).
  uint64_t SleptMs() const { return slept_; }
  void Sleep(uint32_t ms) {
    slept_ += ms;
    Advance(ms);
  }

  bool ArmTimer(uint32_t id, uint32_t intervalMs, std::function<void()> onExpiry);
  void KillTimer(uint32_t id);
  bool IsTimerArmed(uint32_t id) const { return timers_.count(id) != 0; }
  // The armed interval of timer `id`, 0 when it is not armed.
  uint32_t TimerInterval(uint32_t id) const;

  void Post(std::function<void()> message);
  // Runs `event` as soon as the virtual time reaches `atMs` (an Elapsed value; at once when that
  // has passed): another program acting on the desktop at that moment, whatever this thread is
  // doing then, its sleeps included. Events due together run in the order they were added.
  void At(uint64_t atMs, std::function<void()> event);
  int PendingEvents() const { return static_cast<int>(events_.size()); }
  // Runs the next pending message; false when none was waiting.
  bool DispatchOne();
  // Runs the thread's message loop for `ms` of virtual time: dispatches everything pending, lets
  // time pass up to the next timer expiry, and so on until the time is up. Messages may sleep.
  void RunFor(uint64_t ms);
  int DispatchedCount() const { return dispatched_; }

 private:
  struct Timer {
    uint32_t interval = 0;
    uint64_t due = 0;  // elapsed time at which it expires next
    bool pending = false;
    uint64_t expiredAt = 0;
    std::function<void()> onExpiry;
  };

  void NoticeExpiredTimers();
  // Moves the time on to `to`, running the desktop events due on the way at their own moments.
  void AdvanceTo(uint64_t to);

  uint64_t now_ = 0;
  uint64_t slept_ = 0;
  uint32_t tickStart_ = 0;
  int dispatched_ = 0;
  std::map<uint32_t, Timer> timers_;
  std::deque<std::function<void()>> posted_;
  std::multimap<uint64_t, std::function<void()>> events_;
};

}  // namespace morvane
