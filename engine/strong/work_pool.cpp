#include "engine/strong/work_pool.h"

#include <algorithm>

namespace morvane::strong {

WorkPool::WorkPool(int threads) {
  SetThreads(threads);
}

WorkPool::~WorkPool() {
  Stop();
}

int WorkPool::MachineThreads() {
  return std::max(1u, std::thread::hardware_concurrency());
}

void WorkPool::SetThreads(int threads) {
  threads = std::max(1, threads);
  if (threads == threads_) return;
  Stop();
  threads_ = threads;
}

void WorkPool::Start() {
  stopping_ = false;
  // Helpers wait for the run after the last one (no run is under way now).
  for (int slot = 1; slot < threads_; ++slot) {
    helpers_.emplace_back([this, slot, last = run_] { Help(slot, last); });
  }
}

void WorkPool::Stop() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& helper : helpers_) helper.join();
  helpers_.clear();
}

void WorkPool::Run(int count, const Task& task) {
  if (count <= 0) return;
  if (threads_ == 1 || count == 1) {
    for (int unit = 0; unit < count; ++unit) task(unit, 0);
    return;
  }
  if (helpers_.empty()) Start();  // the helpers start with the first run that needs them
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    task_ = &task;
    count_ = count;
    next_.store(0, std::memory_order_relaxed);
    helpersBusy_ = static_cast<int>(helpers_.size());
    ++run_;
  }
  wake_.notify_all();
  Work(0);
  std::unique_lock<std::mutex> lock(mutex_);
  finished_.wait(lock, [this] { return helpersBusy_ == 0; });
  task_ = nullptr;
}

void WorkPool::Work(int slot) {
  for (int unit = next_.fetch_add(1); unit < count_; unit = next_.fetch_add(1)) {
    (*task_)(unit, slot);
  }
}

void WorkPool::Help(int slot, uint64_t seen) {
  while (true) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || run_ != seen; });
      if (stopping_) return;
      seen = run_;
    }
    Work(slot);
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      --helpersBusy_;
    }
    finished_.notify_one();
  }
}

}  // namespace morvane::strong
