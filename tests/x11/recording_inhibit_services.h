// Stand-ins for the desktop's inhibit services on the current session bus: the screen saver's
// (org.freedesktop.ScreenSaver, Inhibit/UnInhibit) and GNOME's session manager's
// (org.gnome.SessionManager, Inhibit/Uninhibit), answering on a thread of their own and recording
// every inhibit it grants until it is given back, with the caller's bus name. Either may be left
// out, or made to refuse every inhibit, as a desktop without it or with it broken would.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct sd_bus;

namespace morvane::testing_support {

class RecordingInhibitServices {
 public:
  enum class Service { kAbsent, kGrants, kRefuses };
  struct Inhibit {
    std::string service;  // "screensaver" or "gnome-session"
    uint32_t cookie = 0;
    std::string application;
    std::string reason;
    uint32_t flags = 0;  // GNOME's flags; 0 for the screen saver
    std::string holder;  // the caller's unique bus name
  };

  RecordingInhibitServices(Service screenSaver, Service gnomeSession);
  ~RecordingInhibitServices();
  RecordingInhibitServices(const RecordingInhibitServices&) = delete;
  RecordingInhibitServices& operator=(const RecordingInhibitServices&) = delete;

  // Empty when every service asked for runs; otherwise why one does not.
  const std::string& Problem() const { return problem_; }
  // The inhibits granted and not yet given back.
  std::vector<Inhibit> Held() const;
  // How many times a service's method was called, granted or not: "screensaver Inhibit",
  // "screensaver UnInhibit", "gnome-session Inhibit", "gnome-session Uninhibit".
  int Calls(const std::string& method) const;

  // What one service's handlers are given.
  struct Handler {
    RecordingInhibitServices* self = nullptr;
    const char* service = "";
    bool grants = false;
  };
  // Called on the bus thread.
  void Record(const std::string& method);
  uint32_t Grant(Inhibit inhibit);
  bool GiveBack(const char* service, uint32_t cookie);

 private:
  void Serve();

  std::string problem_;
  sd_bus* bus_ = nullptr;
  Handler screenSaver_;
  Handler gnomeSession_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  mutable std::mutex mutex_;
  uint32_t nextCookie_ = 1;
  std::vector<Inhibit> held_;
  std::vector<std::string> calls_;
};

}  // namespace morvane::testing_support
