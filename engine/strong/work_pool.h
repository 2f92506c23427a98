// A pool of threads for the units of one piece of work: the calling thread works on them too, and
// `Run` returns once every unit is done. Which thread runs a unit is left to chance, so a unit
// must depend only on its index; the `slot` it is given names the scratch state it may use alone.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace morvane::strong {

class WorkPool {
 public:
  using Task = std::function<void(int unit, int slot)>;

  explicit WorkPool(int threads = 1);
  ~WorkPool();
  WorkPool(const WorkPool&) = delete;
  WorkPool& operator=(const WorkPool&) = delete;

  // Threads that work on one `Run`, the calling one included (at least 1); the others start with
  // the first run that needs them.
  int Threads() const { return threads_; }
  // Another number of threads for the runs to come (not during a run).
  void SetThreads(int threads);
  // Calls `task(unit, slot)` once for every unit in [0, count), with `slot` in [0, Threads()):
  // 0 on the calling thread. Returns when every call has returned.
  void Run(int count, const Task& task);

  // The machine's cores (at least 1).
  static int MachineThreads();

 private:
  void Start();
  void Stop();
  void Help(int slot, uint64_t seen);
  void Work(int slot);

  int threads_ = 1;
  std::vector<std::thread> helpers_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable finished_;
  const Task* task_ = nullptr;  // of the run under way
  int count_ = 0;
  std::atomic<int> next_{0};
  uint64_t run_ = 0;     // runs started, so that a helper joins each once
  int helpersBusy_ = 0;  // helpers still working on the run under way
  bool stopping_ = false;
};

}  // namespace morvane::strong
