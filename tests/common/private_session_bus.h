// A dbus-daemon of the test's own, set as this process's session bus (DBUS_SESSION_BUS_ADDRESS)
// while it lives: tests that talk to desktop services on the session bus never reach the user's.
#pragma once

#include <sys/types.h>

#include <string>

namespace morvane::testing_support {

class PrivateSessionBus {
 public:
  PrivateSessionBus();
  ~PrivateSessionBus();
  PrivateSessionBus(const PrivateSessionBus&) = delete;
  PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;
  // Empty when the daemon could not be started.
  const std::string& Address() const { return address_; }

 private:
  pid_t daemon_ = -1;
  std::string address_;
};

}  // namespace morvane::testing_support
