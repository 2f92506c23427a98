// Keeping a Linux desktop awake: inhibits through the desktop's session services on the user's
// session bus, as video players take them. org.freedesktop.ScreenSaver (most desktops; on GNOME a
// proxy of the session manager) keeps the screen from blanking and locking; GNOME's
// org.gnome.SessionManager, where it runs, is also asked to keep the session from going idle and
// the machine from suspending. Every inhibit is tied to the bus connection held here: it is given
// back on Release and on destruction, and the services drop it by themselves when the connection
// closes, so none outlives the program, however it ends.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct sd_bus;

namespace morvane::linux_desktop {

class KeepAwake {
 public:
  // `application` is the name the desktop lists as the holder.
  explicit KeepAwake(std::string application);
  ~KeepAwake();
  KeepAwake(const KeepAwake&) = delete;
  KeepAwake& operator=(const KeepAwake&) = delete;

  // Takes the inhibits with `reason`; true when at least one service granted one (holding again
  // while held changes nothing). False without a session bus or any of the services: nothing is
  // held then.
  bool Hold(const std::string& reason);
  // Gives back every inhibit taken and closes the connection.
  void Release();
  bool Held() const { return bus_ != nullptr; }

 private:
  std::string application_;
  sd_bus* bus_ = nullptr;
  std::optional<uint32_t> screenSaverCookie_;
  std::optional<uint32_t> sessionManagerCookie_;
};

}  // namespace morvane::linux_desktop
