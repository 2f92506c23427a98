// A remote-desktop session through the desktop portal (org.freedesktop.portal.RemoteDesktop with
// ScreenCast): the way GNOME lets a program see the screen and send input. Starting it asks the
// user once, in the desktop's own dialog, to share a monitor and allow remote interaction; the
// session then lasts as long as this object. The monitor arrives as a PipeWire stream reached
// through a PipeWire remote that the portal hands out.
#pragma once

#include <atomic>
#include <cstdarg>
#include <cstdint>
#include <string>

#include "platform/geometry.h"

struct sd_bus;

namespace morvane::wayland {

class PortalRemoteDesktop {
 public:
  PortalRemoteDesktop();
  ~PortalRemoteDesktop();
  PortalRemoteDesktop(const PortalRemoteDesktop&) = delete;
  PortalRemoteDesktop& operator=(const PortalRemoteDesktop&) = delete;

  // Whether the portal offers remote desktop with a pointer and a keyboard and screen casts of
  // monitors.
  bool Offered();
  // The portal's RemoteDesktop version (0 when it does not answer). From version 2 on a session
  // can be kept: the user's consent then holds for later sessions.
  uint32_t Version();
  // Creates the session and asks for one monitor, the pointer and the keyboard; waits up to
  // `consentTimeoutMs` for the user's answer, or until `*stop` turns true. Where the portal keeps
  // sessions, `restoreToken` (empty for none) names an earlier one, so that the user is not asked
  // again, and the session is kept until the user revokes it. False with Error() said when
  // refused or unavailable.
  bool Start(uint32_t consentTimeoutMs, const std::string& restoreToken = {},
             const std::atomic<bool>* stop = nullptr);
  // The token that restores this session later (empty when the portal gave none).
  const std::string& RestoreToken() const { return restoreToken_; }
  // The shared monitor's stream: its PipeWire node and where it lies on the desktop.
  uint32_t StreamNode() const { return node_; }
  Rect StreamRect() const { return streamRect_; }
  // A PipeWire remote for the session's streams (the caller owns it); -1 when none.
  int OpenPipeWireRemote();

  // Pointer positions are in the stream's pixels.
  bool MovePointer(double x, double y);
  // A button by its Linux input code (272 left, 273 right).
  bool SendButton(int32_t code, bool down);
  // A key by its Linux key code (evdev), down or up.
  bool SendKeycode(int32_t code, bool down);

  const std::string& Error() const { return error_; }

 private:
  // Calls a portal method that answers through a Request object, and waits for its Response:
  // `answer` gets the response code and the signal, read up to its results dictionary.
  struct Answer;
  bool Request(const char* interface, const char* method, const std::string& token,
               uint32_t timeoutMs, Answer& answer, const char* types, ...);
  // An input call on the session (its path and empty options go first).
  bool Notify(const char* method, const char* types, ...);
  // One method call and its reply; Error() said when it fails.
  bool CallV(const char* interface, const char* method, bool forSession, const char* types,
             va_list args);

  sd_bus* bus_ = nullptr;
  std::string sender_;   // this connection's unique name, as request paths spell it
  std::string session_;  // the session's object path
  uint32_t node_ = 0;
  Rect streamRect_;
  std::string restoreToken_;
  const std::atomic<bool>* stop_ = nullptr;
  unsigned requests_ = 0;
  std::string error_;
};

}  // namespace morvane::wayland
