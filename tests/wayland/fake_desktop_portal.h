// A stand-in for the desktop portal (org.freedesktop.portal.Desktop) on a private session bus of
// its own: just the RemoteDesktop and ScreenCast calls that Morvane's portal client makes, answered
// at once through Request objects and their Response signals, as a user who allows everything
// would. It records the options of each SelectDevices call, so that a test can see what the client
// asked for (persistence, a restore token). OpenPipeWireRemote is refused: these tests end where
// the session is known, before any PipeWire stream.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/common/private_session_bus.h"

struct sd_bus;

namespace morvane::wayland::fakes {

using testing_support::PrivateSessionBus;

class FakeDesktopPortal {
 public:
  struct Behaviour {
    uint32_t version = 2;        // the RemoteDesktop interface's version
    uint32_t startResponse = 0;  // 0 allowed, 1 refused by the user
    std::string restoreToken;    // given in Start's answer; empty: none
  };
  // One option of a call, its value written out ("2" for a number, the text for a string).
  using Options = std::map<std::string, std::string>;

  // Owns the portal's name on the current session bus and answers on a thread of its own.
  explicit FakeDesktopPortal(Behaviour behaviour);
  ~FakeDesktopPortal();
  FakeDesktopPortal(const FakeDesktopPortal&) = delete;
  FakeDesktopPortal& operator=(const FakeDesktopPortal&) = delete;

  // Empty when the portal runs; otherwise why it does not.
  const std::string& Problem() const { return problem_; }
  std::vector<Options> SelectDevicesCalls() const;
  int StartCalls() const;

  // Called from the bus thread.
  void RecordSelectDevices(Options options);
  void RecordStart();
  const Behaviour& behaviour() const { return behaviour_; }

 private:
  void Serve();

  Behaviour behaviour_;
  sd_bus* bus_ = nullptr;
  std::string problem_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::vector<Options> selectDevices_;
  int starts_ = 0;
};

}  // namespace morvane::wayland::fakes
