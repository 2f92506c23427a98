#include "platform/x11/x11_error_trap.h"

#include <map>
#include <mutex>

namespace morvane::x11 {
namespace {

// Errors counted per connection, so that one connection's errors never show in another's trap.
struct ErrorCounts {
  std::mutex mutex;
  std::map<const Display*, unsigned long> counts;
};

ErrorCounts& Counts() {
  static ErrorCounts counts;
  return counts;
}

int CountError(Display* display, XErrorEvent*) {
  ErrorCounts& counts = Counts();
  const std::lock_guard<std::mutex> lock(counts.mutex);
  ++counts.counts[display];
  return 0;
}

}  // namespace

ErrorHandlerScope::ErrorHandlerScope() : previous_(XSetErrorHandler(CountError)) {}

ErrorHandlerScope::~ErrorHandlerScope() {
  XSetErrorHandler(previous_);
}

unsigned long ErrorCount(const Display* display) {
  ErrorCounts& counts = Counts();
  const std::lock_guard<std::mutex> lock(counts.mutex);
  const auto found = counts.counts.find(display);
  return found != counts.counts.end() ? found->second : 0;
}

ErrorTrap::ErrorTrap(Display* display) : display_(display) {
  XSync(display_, False);
  start_ = ErrorCount(display_);
}

bool ErrorTrap::Failed() {
  XSync(display_, False);
  return ErrorCount(display_) != start_;
}

}  // namespace morvane::x11
