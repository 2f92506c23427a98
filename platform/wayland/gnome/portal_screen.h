// The screen and the input of a GNOME desktop, through the desktop portal: one remote-desktop
// session (the user's consent asked for once, in GNOME's own dialog) whose monitor stream is read
// in this process, with the pointer placed in that stream's pixels and keys sent with the spacing
// the compositor needs. The consent is waited for on a thread of its own, so that the program's
// window shows (and says what to do) while the dialog is open; everything else is called from one
// thread, the user interface thread.
//
// Where the portal keeps sessions (RemoteDesktop version 2 and later), the session's restore token
// is kept in a file of the user's settings folder and handed back the next time, so that the user
// is asked only once. The token is never written anywhere else.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "platform/geometry.h"

namespace morvane::wayland {

class PortalRemoteDesktop;
class PipeWireFrames;

class PortalScreen {
 public:
  enum class State { kAsking, kSharing, kRefused };

  // Whether the session bus has a desktop portal that offers remote desktop with a pointer and a
  // keyboard and screen casts of monitors.
  static bool Offered();

  // Starts the session at once; `tokenFile` is where a restore token is kept (empty: nowhere).
  explicit PortalScreen(std::string tokenFile);
  ~PortalScreen();
  PortalScreen(const PortalScreen&) = delete;
  PortalScreen& operator=(const PortalScreen&) = delete;

  // Where the session stands now (the stream is opened here once the user has allowed it).
  State Poll();
  // Why the session is refused or ended, in the user's words; empty otherwise.
  const std::string& Problem() const { return problem_; }

  // The shared monitor on the desktop, and the newest frame's size; empty until sharing.
  Rect MonitorRect() const;
  // Copies a block of the desktop (blue, green, red, unused); outside the monitor is black. False
  // until the first frame has come.
  bool Capture(int32_t left, int32_t top, int32_t width, int32_t height, uint8_t* pixels,
               int32_t stride);
  // Input in desktop pixels and Linux input codes; false until sharing.
  bool MovePointer(int32_t x, int32_t y);
  bool Button(uint32_t evdevButton, bool down);
  bool Key(uint32_t evdevKey, bool down);

 private:
  void Ask();

  std::string tokenFile_;
  std::unique_ptr<PortalRemoteDesktop> portal_;
  std::unique_ptr<PipeWireFrames> frames_;
  std::thread asking_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> answered_{false};
  bool started_ = false;  // written by the asking thread, read after it is joined
  State state_ = State::kAsking;
  std::string problem_;
  uint64_t lastKeyMs_ = 0;
};

}  // namespace morvane::wayland
