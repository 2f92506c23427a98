// The simulated desktop backend: a whole desktop in process memory that the product's own code
// runs on unchanged through the platform port.
//
// - Windows: top-level windows and their children with class names, titles, rectangles (screen
//   coordinates, children's too), visibility, minimised state and a stacking order; a foreground
//   window; windows that are always on top stay above the others.
// - Screen: the picture a user would see, composed from the windows over a desktop background
//   (Screen(), which tests may paint). A window draws itself through its SimWindowContent; one
//   without content draws nothing and lets what lies beneath show.
// - Input: one pointer and one keyboard. Mouse events go to the deepest window under the pointer,
//   or, while a button is held, to the window where it went down. A press activates the window's
//   top-level window. Keys go to the foreground window. Swapped buttons exchange the physical
//   left and right buttons into logical ones, as the system setting does.
// - Time: a virtual clock; Sleep advances it; timers and posted messages go through the message
//   queue (see SimClock).
// - Shell and sound: calls are recorded for tests.
//
// Window handles are small numbers handed out in creation order, never reused within one
// SimPlatform, and never equal to the desktop handle. Everything runs on one thread.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/null_platform.h"
#include "platform/sim/sim_clock.h"
#include "platform/sim/sim_compositor.h"
#include "platform/sim/sim_screen.h"
#include "platform/sim/sim_window_content.h"

namespace morvane {

struct SimWindowDesc {
  std::string className;
  std::string title;
  Rect rect;  // outer rectangle in screen coordinates
  bool visible = true;
  bool minimized = false;
  WindowHandle parent = kNoWindow;                      // kNoWindow: a top-level window
  std::shared_ptr<SimWindowContent> content = nullptr;  // nullptr: draws nothing, sees no input
  bool topmost = false;  // a top-level window that stays above all that are not
  // What the port's ResizeWindow may do to it, as a window's own rules would: never resize it
  // (a maximised window locked in place), or not below this outer size.
  bool sizeLocked = false;
  Size minSize{0, 0};
  // A top-level window that is drawn and takes the pointer and the keyboard, but that the window
  // queries (TopLevelWindows, WindowFromPoint) never list and that never becomes the foreground
  // window: a lock screen shown on a desktop of its own, an override-redirect window that the
  // window manager does not know.
  bool unlisted = false;
  // Injected input meant for this window or its children is dropped without a word, as a system
  // does for a program running with higher rights than the one that injects; the user's own hand
  // still reaches it.
  bool refusesInjectedInput = false;
};

// One change of the desktop's keep-awake hold, as the program asked for it.
struct SimAwakeRecord {
  bool held = false;  // true: HoldAwake taken; false: ReleaseAwake of a held hold
  std::string reason;
  uint32_t tick = 0;
};

// One input event as the program injected it (the user's own hand is not recorded).
struct SimInputRecord {
  enum class Kind { kMove, kButton, kKey };
  Kind kind = Kind::kMove;
  Point point{};                            // the pointer after the event
  MouseButton button = MouseButton::kLeft;  // physical, for kButton
  KeyCode key = 0;                          // for kKey
  bool down = false;
  uint32_t tick = 0;
  // For kButton: the window the event went to (kNoWindow: none, or dropped on the way).
  WindowHandle window = kNoWindow;
};

class SimPlatform : public NullPlatform {
 public:
  SimPlatform() = default;
  SimPlatform(int32_t screenWidth, int32_t screenHeight) : screen_(screenWidth, screenHeight) {}

  // The desktop background under every window; tests paint it and may resize it (the screen).
  SimScreen& Screen() { return screen_; }
  const SimScreen& Screen() const { return screen_; }
  // While set, every screen capture reports failure (the copied pixels are still delivered).
  void SetCaptureFails(bool fails) { captureFails_ = fails; }
  int CaptureCount() const { return captureCount_; }
  // The composed screen, brought up to date.
  const SimScreen& ComposedScreen();
  const SimCompositor& Compositor() const { return compositor_; }

  // --- Building the desktop ---------------------------------------------------------------------
  // Adds a window on top of its siblings (below any always-on-top ones unless it is one itself);
  // kNoWindow when the parent is given but unknown. A visible, not minimised top-level window
  // becomes the foreground window, as a newly opened window does.
  WindowHandle AddWindow(const SimWindowDesc& desc);
  // Closes a window with all its descendants. If it was the foreground window, the topmost
  // remaining shown top-level window takes its place.
  void RemoveWindow(WindowHandle window);
  // The window's record. Geometry changed through it directly is picked up by the next capture,
  // but moves and resizes should go through MoveWindow / SetWindowRect so children and contents
  // follow.
  SimWindowDesc* FindWindow(WindowHandle window);
  const SimWindowDesc* FindWindow(WindowHandle window) const;
  // Moves a window to the top of its siblings (within its always-on-top band); no activation.
  void RaiseWindow(WindowHandle window);
  // New rectangle; descendants move along by the shift of the top-left corner, and the content
  // hears of a new size.
  bool SetWindowRect(WindowHandle window, const Rect& rect);
  bool MoveWindow(WindowHandle window, int32_t left, int32_t top) override;
  void SetWindowMinimized(WindowHandle window, bool minimized);
  void SetWindowVisible(WindowHandle window, bool visible);
  void SetWindowTitle(WindowHandle window, const std::string& title);
  // The window's picture changed: it is painted again before the next capture.
  void InvalidateWindow(WindowHandle window) { compositor_.Invalidate(window); }
  // The top-level window that `window` belongs to (itself for a top-level window).
  WindowHandle TopLevelOf(WindowHandle window) const;

  // --- The user's own hand and settings ---------------------------------------------------------
  // Physical input by the user: routed like injected input but not recorded.
  void UserMovePointer(int32_t x, int32_t y) { Move(x, y, false); }
  void UserButton(MouseButton physicalButton, bool down) { Button(physicalButton, down, false); }
  void UserKey(KeyCode key, bool down) { PressKey(key, down, false); }
  void SetButtonsSwapped(bool swapped) { buttonsSwapped_ = swapped; }
  // The display scale the desktop reports for every window (percent; 0: not told). Default 100.
  void SetDisplayScalePercent(int32_t percent) { displayScalePercent_ = percent; }
  const std::vector<SimInputRecord>& InjectedInput() const { return injected_; }
  void ClearInjectedInput() { injected_.clear(); }
  // Where the program put the pointer directly (PlaceCursor), in order, after any clamping.
  const std::vector<Point>& CursorPlacements() const { return placements_; }
  bool IsKeyDown(KeyCode key) const { return keysDown_.count(key) != 0; }
  // The window that receives the mouse while a button is held; kNoWindow otherwise.
  WindowHandle MouseCaptureWindow() const { return capture_; }
  // Whether the window a button went down on keeps the mouse until all buttons are up (default
  // true). Off, a release goes to whatever window is under the pointer, as on a desktop where the
  // pressed window did not take the mouse.
  void SetPressCapture(bool capture) { pressCapture_ = capture; }

  // --- Time
  // ---------------------------------------------------------------------------------------
  SimClock& Clock() { return clock_; }
  const SimClock& Clock() const { return clock_; }
  // Posts a message to the thread's queue (a command arriving during a wait, say).
  void PostCallback(std::function<void()> message) { clock_.Post(std::move(message)); }
  // The thread's message loop for `ms` of virtual time (see SimClock::RunFor).
  void RunMessageLoop(uint64_t ms) { clock_.RunFor(ms); }

  // --- Shell, sound, executable -----------------------------------------------------------------
  const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }
  const std::vector<std::string>& PlayedSounds() const { return playedSounds_; }
  // Whether PlayWavAsync succeeds for a non-empty path (default true).
  void SetSoundsPlay(bool play) { soundsPlay_ = play; }
  // Whether OpenUrl succeeds for a non-empty address (default true); refused ones are recorded too.
  void SetUrlsOpen(bool open) { urlsOpen_ = open; }
  void SetExecutablePath(std::string path) { executablePath_ = std::move(path); }
  // The user's base folders (empty until set: the simulated machine has no users).
  // What DesktopLimitation answers (empty by default).
  void SetDesktopLimitation(std::string text) { desktopLimitation_ = std::move(text); }
  std::string DesktopLimitation() override { return desktopLimitation_; }
  void SetUserFolder(UserFolderKind kind, std::string path) {
    (kind == UserFolderKind::kSettings ? userSettingsFolder_ : userDataFolder_) = std::move(path);
  }

  // --- Keeping the desktop awake ---------------------------------------------------------------
  // Whether HoldAwake succeeds (default true: the desktop offers a way).
  void SetAwakeOffered(bool offered) { awakeOffered_ = offered; }
  bool AwakeHeld() const { return awakeHeld_; }
  // Every hold taken and every release of a held hold, in order; a repeated hold or a release
  // without a hold changes nothing and is not listed.
  const std::vector<SimAwakeRecord>& AwakeRecords() const { return awakeRecords_; }
  bool HoldAwake(const std::string& reason) override;
  void ReleaseAwake() override;

  // --- The port ---------------------------------------------------------------------------------
  WindowHandle DesktopWindow() override { return kDesktopHandle; }
  std::vector<WindowHandle> TopLevelWindows() override;
  std::vector<WindowHandle> Descendants(WindowHandle parent) override;
  bool IsLiveWindow(WindowHandle window) override;
  // False when the window or any of its ancestors is hidden.
  bool IsWindowVisible(WindowHandle window) override;
  bool IsWindowMinimized(WindowHandle window) override;
  // From the window's class name, as on Windows (see platform/windows_window_classes.h).
  WindowKind KindOf(WindowHandle window) override;
  // The class name the window was given; empty for an unknown window.
  std::string WindowClassName(WindowHandle window);
  std::string WindowTitle(WindowHandle window) override;
  bool GetWindowRect(WindowHandle window, Rect& out) override;
  WindowHandle ForegroundWindow() override;
  // Brings the window's top-level window to the front and makes it the foreground window.
  bool SetForegroundWindow(WindowHandle window) override;
  // The deepest visible, not minimised window whose rectangle holds the point, topmost first.
  WindowHandle WindowFromPoint(Point screenPoint) override;
  WindowHandle ParentWindow(WindowHandle window) override;
  // Refused for a size-locked window; a window with a minimum size gets at least that size.
  bool ResizeWindow(WindowHandle window, int32_t width, int32_t height) override;
  int32_t DisplayScalePercent(WindowHandle /*window*/) override { return displayScalePercent_; }

  Size ScreenSize() override { return screen_.GetSize(); }
  // Succeeds whenever there is a screen and failure is not forced; a block that reaches beyond
  // the screen is copied with black for the pixels outside it.
  bool CaptureScreen(int32_t left, int32_t top, int32_t width, int32_t height, uint8_t* pixels,
                     int32_t stride) override;

  // The pointer stays on the screen: positions are clamped to it.
  void MovePointer(int32_t x, int32_t y) override { Move(x, y, true); }
  // Not injected input: the pointer goes there (the window under it sees the move, as it would
  // on a real desktop) and the placement is listed in CursorPlacements, not in InjectedInput.
  void PlaceCursor(int32_t x, int32_t y) override;
  void SendButton(MouseButton button, bool down) override { Button(button, down, true); }
  void SendKey(Key key, bool down) override { PressKey(KeyCodeOf(key), down, true); }
  Point CursorPosition() override { return pointer_; }
  bool IsButtonDown(MouseButton button) override { return buttonsDown_.count(button) != 0; }
  bool ButtonsSwapped() override { return buttonsSwapped_; }

  uint32_t TickCount() override { return clock_.TickCount(); }
  void Sleep(uint32_t milliseconds) override { clock_.Sleep(milliseconds); }
  bool DispatchOneMessage() override { return clock_.DispatchOne(); }
  bool ArmTimer(uint32_t id, uint32_t intervalMs, TimerCallback onExpiry) override {
    return clock_.ArmTimer(id, intervalMs, std::move(onExpiry));
  }
  void KillTimer(uint32_t id) override { clock_.KillTimer(id); }

  bool OpenUrl(const std::string& url) override;
  bool PlayWavAsync(const std::string& path) override;
  std::string ExecutablePath() override { return executablePath_; }
  std::string UserFolder(UserFolderKind kind) override {
    return kind == UserFolderKind::kSettings ? userSettingsFolder_ : userDataFolder_;
  }

 private:
  std::vector<WindowHandle> ChildrenOf(WindowHandle parent) const;  // topmost first
  // `listedOnly`: unlisted top-level windows are passed over, as the window queries do.
  WindowHandle WindowAt(WindowHandle parent, Point screenPoint, bool listedOnly) const;
  // Where the pointer's events go at a point: unlisted windows included.
  WindowHandle InputWindowAt(Point screenPoint) const {
    return WindowAt(kNoWindow, screenPoint, false);
  }
  bool IsShown(WindowHandle window) const;  // visible and not minimised
  void PlaceOnTop(WindowHandle window);
  void ChooseNewForeground();
  void CollectDrawItems(WindowHandle parent, const Rect& clip, std::vector<SimDrawItem>& out) const;

  void Move(int32_t x, int32_t y, bool injected);
  void Button(MouseButton physical, bool down, bool injected);
  void PressKey(KeyCode key, bool down, bool injected);
  void DeliverMouse(WindowHandle target, SimMouseEvent event, bool injected);
  // Injected input to `window` is dropped (see SimWindowDesc::refusesInjectedInput).
  bool RefusesInjected(WindowHandle window) const;
  void Record(SimInputRecord record);

  SimScreen screen_;
  SimCompositor compositor_;
  bool captureFails_ = false;
  int captureCount_ = 0;
  std::map<WindowHandle, SimWindowDesc> windows_;
  // Every window in stacking order among its siblings, topmost first.
  std::vector<WindowHandle> order_;
  WindowHandle nextHandle_ = 0x100;
  WindowHandle foreground_ = kNoWindow;

  Point pointer_{0, 0};
  std::set<MouseButton> buttonsDown_;  // physical
  std::set<KeyCode> keysDown_;
  bool buttonsSwapped_ = false;
  int32_t displayScalePercent_ = 100;
  WindowHandle capture_ = kNoWindow;
  bool pressCapture_ = true;
  std::vector<SimInputRecord> injected_;
  std::vector<Point> placements_;

  SimClock clock_;
  bool urlsOpen_ = true;
  std::vector<std::string> openedUrls_;
  std::vector<std::string> playedSounds_;
  bool soundsPlay_ = true;
  std::string executablePath_;
  std::string desktopLimitation_;
  bool awakeOffered_ = true;
  bool awakeHeld_ = false;
  std::vector<SimAwakeRecord> awakeRecords_;
  std::string userSettingsFolder_;
  std::string userDataFolder_;
};

}  // namespace morvane
