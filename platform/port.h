// The platform port: everything the product needs from an operating system, behind one
// interface. Exactly one backend is active at a time; it is chosen once at start-up with
// SetPlatform (the program's main installs the Win32 backend, or on Linux the X11 or Wayland one,
// tests install the simulated desktop). Until a backend is installed, Port() answers with a null
// backend that has no screen, no windows and no input: captures fail, lists are empty, actions do
// nothing.
//
// The port is deliberately thin. Logic that every backend shares (which button a swap exchanges,
// how a drag is stepped, where a click lands) lives above it, in input/ and screen/. Details that
// belong to one system stay in its backend: Windows' 0..65535 normalisation of absolute pointer
// coordinates is the Win32 backend's business; the port takes screen pixels.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/window_handle.h"

namespace morvane {

enum class MouseButton { kLeft, kRight, kMiddle };

// The keys Morvane presses; each backend maps them onto its system's own key codes. Held with
// Control, kDigit0 resets a browser's page zoom and kMinus zooms out one step.
enum class Key {
  kControl,
  kDigit0,  // the main keyboard's '0'
  kMinus,   // the main keyboard's '-'
};

// The browsers whose windows Morvane knows; kOther for every other program.
enum class BrowserFamily { kChromium, kFirefox, kInternetExplorer, kOther };

// What a window is to Morvane. Each backend derives it from what its system tells about the
// window (a window class, WM_CLASS, an application id, the owning process).
enum class WindowRole {
  kApplication,  // an ordinary window of some program: it may show the game
  kBrowserPage,  // the child window in which a browser draws its page
  kNeverGame,    // a part of the desktop shell, a tool tip, a system or Morvane's own window
};

struct WindowKind {
  WindowRole role = WindowRole::kApplication;
  BrowserFamily browser = BrowserFamily::kOther;  // the browser whose top-level window this is
  friend bool operator==(const WindowKind&, const WindowKind&) = default;
};

using TimerCallback = std::function<void()>;

// The user's own base folders, in which a program keeps its per-user files in a folder of its own.
enum class UserFolderKind {
  kSettings,  // Windows: the roaming application data folder; Linux: $XDG_CONFIG_HOME (~/.config)
  kData,      // Windows: the local application data folder; Linux: $XDG_DATA_HOME (~/.local/share)
};

// One monitor of the desktop, in screen pixels (the primary monitor's top-left corner is 0,0;
// a monitor left of or above it has negative coordinates).
struct MonitorInfo {
  Rect bounds;               // the whole monitor
  Rect workArea;             // where ordinary windows go: task bars, panels and docks left out
  int32_t scalePercent = 0;  // its display scale (100, 125, 150, 200, ...); 0 when unknown
  bool primary = false;
  friend bool operator==(const MonitorInfo&, const MonitorInfo&) = default;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // --- Window manager -------------------------------------------------------------------------
  // The handle that stands for the whole screen (never kNoWindow).
  virtual WindowHandle DesktopWindow() = 0;
  // Top-level windows from the topmost to the bottom one.
  virtual std::vector<WindowHandle> TopLevelWindows() = 0;
  // Every descendant of `parent`, all levels, in enumeration order (depth first, each child
  // before its own children).
  virtual std::vector<WindowHandle> Descendants(WindowHandle parent) = 0;
  virtual bool IsLiveWindow(WindowHandle window) = 0;
  virtual bool IsWindowVisible(WindowHandle window) = 0;
  virtual bool IsWindowMinimized(WindowHandle window) = 0;
  // What the window is (an ordinary application window of no known browser for an unknown one).
  virtual WindowKind KindOf(WindowHandle window) = 0;
  virtual std::string WindowTitle(WindowHandle window) = 0;
  // Outer rectangle in screen coordinates, frame included, as window managers report it. False (and
  // `out` untouched) for an unknown window.
  virtual bool GetWindowRect(WindowHandle window, Rect& out) = 0;
  virtual WindowHandle ForegroundWindow() = 0;
  virtual bool SetForegroundWindow(WindowHandle window) = 0;
  // The deepest visible window at a screen point; kNoWindow when none.
  virtual WindowHandle WindowFromPoint(Point screenPoint) = 0;
  // Whether a showing window stacked above the top-level `window` overlaps `area` (screen
  // coordinates); nullopt where the stacking order cannot be told.
  virtual std::optional<bool> WindowAboveOverlaps(WindowHandle /*window*/, const Rect& /*area*/) {
    return std::nullopt;
  }
  // The parent of a child window; kNoWindow for a top-level window or an unknown handle.
  virtual WindowHandle ParentWindow(WindowHandle window) = 0;
  // New outer size; position and place in the stacking order stay as they are. A maximised window
  // is given back its ordinary state first and keeps its top-left corner.
  virtual bool ResizeWindow(WindowHandle window, int32_t width, int32_t height) = 0;
  // New top-left corner of the outer rectangle; size and place in the stacking order stay. The
  // default backend cannot move windows.
  virtual bool MoveWindow(WindowHandle /*window*/, int32_t /*left*/, int32_t /*top*/) {
    return false;
  }
  // The part of the screen where ordinary windows go (task bars and docks left out) on the monitor
  // that holds most of `window`; the whole screen by default.
  virtual Rect WorkArea(WindowHandle /*window*/) {
    const Size screen = ScreenSize();
    return {0, 0, screen.width, screen.height};
  }
  // The display scale of the monitor that shows `window`, in percent (100: 96 dots per inch, 125,
  // 150, ...); 0 when the system does not tell.
  virtual int32_t DisplayScalePercent(WindowHandle /*window*/) { return 0; }

  // Every monitor, the primary first. By default one monitor: the screen, with the work area of
  // the desktop window and its scale.
  virtual std::vector<MonitorInfo> Monitors() {
    const Size screen = ScreenSize();
    const WindowHandle desktop = DesktopWindow();
    return {{{0, 0, screen.width, screen.height},
             WorkArea(desktop),
             DisplayScalePercent(desktop),
             true}};
  }

  // --- Screen -----------------------------------------------------------------------------------
  virtual Size ScreenSize() = 0;
  // Copies the screen block of `width` x `height` pixels whose top-left corner is (left, top) into
  // `pixels`: rows top-down, `stride` bytes apart, four bytes a pixel (blue, green, red, unused).
  // Pixels of the block that lie outside the screen are black. False when the system refused the
  // copy; the buffer content is then unspecified.
  virtual bool CaptureScreen(int32_t left, int32_t top, int32_t width, int32_t height,
                             uint8_t* pixels, int32_t stride) = 0;

  // --- Raw input --------------------------------------------------------------------------------
  // Absolute pointer move, in screen pixels, as injected input (it goes through the system's input
  // queue like a move of the user's mouse).
  virtual void MovePointer(int32_t x, int32_t y) = 0;
  // Puts the pointer on a screen pixel directly, as the system's own cursor placement does
  // (SetCursorPos, XWarpPointer): no injected input event.
  virtual void PlaceCursor(int32_t x, int32_t y) = 0;
  // A physical button event at the pointer's current position.
  virtual void SendButton(MouseButton button, bool down) = 0;
  virtual void SendKey(Key key, bool down) = 0;
  virtual Point CursorPosition() = 0;
  // Whether the physical button is held down now (not swapped: kLeft is the left button).
  virtual bool IsButtonDown(MouseButton button) = 0;
  // The user's setting that exchanges the left and right buttons.
  virtual bool ButtonsSwapped() = 0;

  // --- Time -------------------------------------------------------------------------------------
  // Milliseconds since some start; wraps around like a 32-bit tick counter.
  virtual uint32_t TickCount() = 0;
  virtual void Sleep(uint32_t milliseconds) = 0;

  // --- Messages and timers ----------------------------------------------------------------------
  // Takes one pending message of this thread and dispatches it; false when none was waiting.
  // Timer expiries arrive this way.
  virtual bool DispatchOneMessage() = 0;
  // (Re)arms timer `id`: `onExpiry` runs from message dispatching every `intervalMs` until the
  // timer is killed. Arming an armed id replaces it.
  virtual bool ArmTimer(uint32_t id, uint32_t intervalMs, TimerCallback onExpiry) = 0;
  virtual void KillTimer(uint32_t id) = 0;

  // --- Shell and sound --------------------------------------------------------------------------
  virtual bool OpenUrl(const std::string& url) = 0;
  // Starts playing a WAV file and returns at once; false when it cannot be played.
  virtual bool PlayWavAsync(const std::string& path) = 0;
  // Full path of the running executable; empty when unknown.
  virtual std::string ExecutablePath() = 0;
  // The user's base folder of a kind (see UserFolderKind), without the program's own folder in it;
  // empty when the system does not name one (and for backends without users).
  virtual std::string UserFolder(UserFolderKind /*kind*/) { return {}; }

  // --- Keeping the desktop awake ----------------------------------------------------------------
  // Asks the desktop not to lock the screen, blank the display or go to sleep until ReleaseAwake,
  // as video players do; `reason` is shown where the desktop lists who holds it. Holding it again
  // while held changes nothing. False when the desktop offers no way (nothing is then held).
  virtual bool HoldAwake(const std::string& /*reason*/) { return false; }
  // Gives back what HoldAwake took; nothing when nothing is held.
  virtual void ReleaseAwake() {}

  // --- What the desktop keeps from Morvane ------------------------------------------------------
  // Why this backend cannot reach every browser window, in the user's words (a Wayland session
  // whose compositor offers no way to see and click native Wayland windows, where only browsers
  // under XWayland can be reached); empty when nothing is out of reach.
  virtual std::string DesktopLimitation() { return {}; }
};

// The active backend (the null backend until SetPlatform installs another).
Platform& Port();
// Installs `platform` as the active backend; nullptr reinstalls the null backend. The caller keeps
// ownership and must keep it alive while it is installed.
void SetPlatform(Platform* platform);

// Installs a backend for the lifetime of a scope and restores the previous one after it.
class ScopedPlatform {
 public:
  explicit ScopedPlatform(Platform& platform);
  ~ScopedPlatform();
  ScopedPlatform(const ScopedPlatform&) = delete;
  ScopedPlatform& operator=(const ScopedPlatform&) = delete;

 private:
  Platform* previous_;
};

}  // namespace morvane
