#include "platform/port.h"

#include "platform/null_platform.h"

namespace morvane {
namespace {

NullPlatform& TheNullPlatform() {
  static NullPlatform instance;
  return instance;
}

Platform*& ActivePlatform() {
  static Platform* active = nullptr;
  return active;
}

}  // namespace

Platform& Port() {
  Platform* active = ActivePlatform();
  return active != nullptr ? *active : TheNullPlatform();
}

void SetPlatform(Platform* platform) {
  ActivePlatform() = platform;
}

ScopedPlatform::ScopedPlatform(Platform& platform) : previous_(ActivePlatform()) {
  SetPlatform(&platform);
}

ScopedPlatform::~ScopedPlatform() {
  SetPlatform(previous_);
}

}  // namespace morvane
