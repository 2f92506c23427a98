#include "tests/common/private_session_bus.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace morvane::testing_support {

PrivateSessionBus::PrivateSessionBus() {
  int out[2];
  if (pipe(out) != 0) return;
  daemon_ = fork();
  if (daemon_ == 0) {
    dup2(out[1], STDOUT_FILENO);
    // Its complaints about limits it may not raise are noise here.
    if (const int quiet = open("/dev/null", O_WRONLY); quiet >= 0) dup2(quiet, STDERR_FILENO);
    close(out[0]);
    close(out[1]);
    execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--print-address", nullptr);
    _exit(127);
  }
  close(out[1]);
  if (daemon_ > 0) {
    char c = 0;
    while (read(out[0], &c, 1) == 1 && c != '\n') address_ += c;
  }
  close(out[0]);
  if (!address_.empty()) setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
}

PrivateSessionBus::~PrivateSessionBus() {
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  if (daemon_ <= 0) return;
  kill(daemon_, SIGTERM);
  int status = 0;
  waitpid(daemon_, &status, 0);
}

}  // namespace morvane::testing_support
