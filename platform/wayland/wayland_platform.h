// The platform port on a Wayland desktop, built from the parts the compositor offers:
// - sway (wlroots): screen copies through zwlr_screencopy_manager_v1, input through a virtual
//   pointer and a virtual keyboard, the windows (rectangles, stacking, focus, moving and
//   resizing) through sway's IPC;
// - KWin (KDE Plasma): screen copies through the ScreenShot2 D-Bus service, input through
//   org_kde_kwin_fake_input, the windows through org_kde_plasma_window_management, moved and
//   sized by KWin scripts;
// - GNOME (mutter), which offers neither: the screen and input through the desktop portal (one
//   remote-desktop session, the user's consent asked for once), and no window list: the one
//   window reported is the game's page found in the screen's pixels (or the whole monitor), which
//   cannot be moved or resized. See
// README.md for how windows and browsers appear through the port and what the desktop must offer.
//
// One WaylandPlatform holds its own connection to the compositor (apart from the toolkit's) and
// is used from one thread, the user interface thread. The header includes no Wayland header.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/linux_desktop/keep_awake.h"
#include "platform/linux_desktop/timer_list.h"
#include "platform/port.h"
#include "platform/wayland/output_layout.h"
#include "platform/wayland/sway_ipc.h"
#include "platform/wayland/wayland_keys.h"

namespace morvane::wayland {

class WaylandConnection;
class KWinBus;
class PortalScreen;
class PageWindow;

struct WaylandOptions {
  // The compositor's socket; empty for $WAYLAND_DISPLAY.
  std::string displayName;
  // sway's IPC socket; empty for $SWAYSOCK.
  std::string swaySocket;
  // How long ResizeWindow, MoveWindow and SetForegroundWindow wait for the compositor to carry a
  // request out before they answer.
  uint32_t settleTimeoutMs = 500;
  // Where the desktop lists no windows (GNOME): finds the game's page in a picture of a block of
  // the screen (blue, green, red, unused; rows `stride` bytes apart), its rectangle in that
  // picture. Without it the one window reported is the whole monitor.
  std::function<std::optional<Rect>(const uint8_t* pixels, Size size, int32_t stride)> findPage;
  // Where the desktop portal's restore token is kept; empty for a file in the user's settings
  // folder.
  std::string portalTokenFile;
};

class WaylandPlatform : public Platform {
 public:
  explicit WaylandPlatform(WaylandOptions options = {});
  ~WaylandPlatform() override;
  WaylandPlatform(const WaylandPlatform&) = delete;
  WaylandPlatform& operator=(const WaylandPlatform&) = delete;

  // What this desktop lacks for Morvane to see and play, one item per missing part ("no
  // screen copy (zwlr_screencopy_manager_v1)", "no window list (sway IPC)"...); empty when
  // everything is there.
  std::vector<std::string> MissingParts() const;
  bool IsUsable() const { return MissingParts().empty(); }
  // Whether the screen and input go through the desktop portal (GNOME).
  bool UsesPortal() const { return portal_ != nullptr; }

  // --- Window manager -------------------------------------------------------------------------
  WindowHandle DesktopWindow() override;
  std::vector<WindowHandle> TopLevelWindows() override;
  std::vector<WindowHandle> Descendants(WindowHandle parent) override;
  bool IsLiveWindow(WindowHandle window) override;
  bool IsWindowVisible(WindowHandle window) override;
  bool IsWindowMinimized(WindowHandle window) override;
  WindowKind KindOf(WindowHandle window) override;
  // The app_id of a top-level window (WM_CLASS for XWayland clients); empty when unknown.
  std::string AppIdOf(WindowHandle window);
  std::string WindowTitle(WindowHandle window) override;
  bool GetWindowRect(WindowHandle window, Rect& out) override;
  WindowHandle ForegroundWindow() override;
  bool SetForegroundWindow(WindowHandle window) override;
  WindowHandle WindowFromPoint(Point screenPoint) override;
  WindowHandle ParentWindow(WindowHandle window) override;
  // Floating windows only: sway lays tiled windows out itself. On KWin, through a script.
  bool ResizeWindow(WindowHandle window, int32_t width, int32_t height) override;
  bool MoveWindow(WindowHandle window, int32_t left, int32_t top) override;
  // Moves this program's own window titled `title` (floating) to (left, top): the toolkit cannot
  // place a window on Wayland. False while the compositor does not show that window yet.
  bool MoveOwnWindow(const std::string& title, int32_t left, int32_t top);
  // The scale of the output that shows most of the window.
  int32_t DisplayScalePercent(WindowHandle window) override;
  Rect WorkArea(WindowHandle window) override;
  // Every output, in desktop pixels (see output_layout.h); the one at the layout's origin first.
  std::vector<MonitorInfo> Monitors() override;

  // --- Screen -----------------------------------------------------------------------------------
  Size ScreenSize() override;
  bool CaptureScreen(int32_t left, int32_t top, int32_t width, int32_t height, uint8_t* pixels,
                     int32_t stride) override;

  // --- Raw input --------------------------------------------------------------------------------
  void MovePointer(int32_t x, int32_t y) override;
  // Wayland lets no client place the cursor: it moves like injected input.
  void PlaceCursor(int32_t x, int32_t y) override;
  void SendButton(MouseButton button, bool down) override;
  void SendKey(Key key, bool down) override;
  // A key of the virtual keyboard by its evdev code (the port's keys go through here); the
  // modifier it names is held while the key is down.
  void SendEvdevKey(const EvdevKey& key, bool down);
  // Where this backend last put the pointer (Wayland tells no client where the pointer is).
  Point CursorPosition() override;
  // The buttons this backend holds down (the compositor does not tell about the others).
  bool IsButtonDown(MouseButton button) override;
  bool ButtonsSwapped() override { return false; }

  // --- Time -------------------------------------------------------------------------------------
  uint32_t TickCount() override;
  void Sleep(uint32_t milliseconds) override;

  // --- Messages and timers ----------------------------------------------------------------------
  bool DispatchOneMessage() override;
  bool ArmTimer(uint32_t id, uint32_t intervalMs, TimerCallback onExpiry) override;
  void KillTimer(uint32_t id) override;

  // --- Shell and sound --------------------------------------------------------------------------
  bool OpenUrl(const std::string& url) override;
  bool PlayWavAsync(const std::string& path) override;
  std::string ExecutablePath() override;
  std::string UserFolder(UserFolderKind kind) override;

  // --- Keeping the desktop awake (the session bus's screen-saver and GNOME session inhibits) -----
  bool HoldAwake(const std::string& reason) override;
  void ReleaseAwake() override;

  // Through the desktop portal: what the user must do for Morvane to see and play (allow the
  // screen to be shared, size the browser); empty when the game's page is seen.
  std::string DesktopLimitation() override;

 private:
  struct PageTopMemo {
    int32_t offset = 0;
  };

  // The outputs as the compositor lays them out now (asked again when older than a second).
  const OutputLayout& Layout();
  // The output (of Layout()) that shows most of a window.
  std::size_t OutputOf(const SwayWindow& window);
  // The windows as sway shows them now (fetched again when the last answer is older than a tick).
  const std::vector<SwayWindow>& Windows();
  void ForgetWindows() { windowsFetchedMs_ = 0; }
  const SwayWindow* Find(WindowHandle window);
  bool PageRect(const SwayWindow& browser, Rect& out);
  int32_t PageTopOffset(const SwayWindow& browser, const Rect& inner);
  bool IsCovered(const SwayWindow& browser, const Rect& area);
  // Gives a KWin window the frame `frame` (logical units) and waits until it has it.
  bool SetKWinFrame(const SwayWindow& window, const Rect& frame);
  // Runs a sway command on one window; true when sway carried it out.
  bool RunOn(int64_t id, const std::string& command);
  bool WaitUntil(const std::function<bool()>& condition);
  uint64_t NowMs() const;
  // The desktop portal's window: brought up to date with the screen; false while not sharing.
  bool RefreshPortalWindow();
  std::optional<Rect> FindPageIn(const Rect& area);

  WaylandOptions options_;
  std::unique_ptr<WaylandConnection> connection_;
  std::unique_ptr<SwayIpc> sway_;
  std::unique_ptr<KWinBus> kwin_;
  std::unique_ptr<PortalScreen> portal_;
  std::unique_ptr<PageWindow> pageWindow_;
  std::vector<SwayWindow> windows_;
  OutputLayout layout_;
  uint64_t layoutFetchedMs_ = 0;
  uint64_t windowsFetchedMs_ = 0;
  std::map<int64_t, PageTopMemo> pageTops_;
  linux_desktop::TimerList timers_;
  linux_desktop::KeepAwake keepAwake_{"Morvane"};
  Point cursor_{0, 0};
  bool buttonsDown_[3] = {false, false, false};
  uint32_t modifiersDown_ = 0;
};

}  // namespace morvane::wayland
