#include "tools/morvane-sim/deferred_worker.h"

namespace morvane {
namespace {

struct PendingWorker {
  WorkerProcedure procedure = nullptr;
  Engine* engine = nullptr;
};

PendingWorker& Pending() {
  static PendingWorker pending;
  return pending;
}

}  // namespace

std::thread DeferWorker(WorkerProcedure procedure, Engine* engine) {
  Pending() = PendingWorker{procedure, engine};
  return std::thread();
}

bool RunDeferredWorker() {
  const PendingWorker work = Pending();
  if (work.procedure == nullptr) return false;
  Pending() = PendingWorker{};
  work.procedure(work.engine);
  return true;
}

void DropDeferredWorker() {
  Pending() = PendingWorker{};
}

}  // namespace morvane
