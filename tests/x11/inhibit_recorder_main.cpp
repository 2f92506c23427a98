// morvane-test-inhibit-recorder: stand-ins for the desktop's inhibit services (the screen saver's
// and GNOME's session manager's) on the current session bus, for the long unattended run: every
// change of the inhibits held is written to the log as one line,
//   "<ms> held N[ SERVICE APPLICATION: REASON]..."
// (<ms> from the monotonic clock), until SIGTERM or SIGINT.
//   morvane-test-inhibit-recorder --log FILE
#include <poll.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <string>

#include "tests/x11/recording_inhibit_services.h"

namespace {

volatile sig_atomic_t g_stop = 0;

void OnStop(int /*signal*/) {
  g_stop = 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || std::string(argv[1]) != "--log") {
    std::cerr << "usage: morvane-test-inhibit-recorder --log FILE\n";
    return 2;
  }
  std::ofstream log(argv[2], std::ios::app);
  if (!log) {
    std::cerr << "morvane-test-inhibit-recorder: cannot write " << argv[2] << "\n";
    return 2;
  }
  struct sigaction action {};
  action.sa_handler = OnStop;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  using morvane::testing_support::RecordingInhibitServices;
  RecordingInhibitServices services(RecordingInhibitServices::Service::kGrants,
                                    RecordingInhibitServices::Service::kGrants);
  if (!services.Problem().empty()) {
    std::cerr << "morvane-test-inhibit-recorder: " << services.Problem() << "\n";
    return 1;
  }
  std::string last = "held 0";
  log << std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
             .count()
      << " " << last << std::endl;
  while (g_stop == 0) {
    const auto held = services.Held();
    std::string now = "held " + std::to_string(held.size());
    for (const auto& inhibit : held) {
      now += " " + inhibit.service + " " + inhibit.application + ": " + inhibit.reason;
    }
    if (now != last) {
      log << std::chrono::duration_cast<std::chrono::milliseconds>(
                 std::chrono::steady_clock::now().time_since_epoch())
                 .count()
          << " " << now << std::endl;
      last = now;
    }
    poll(nullptr, 0, 50);
  }
  return 0;
}
