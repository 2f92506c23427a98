// The Wayland backend's connection, screen, input, time, timers and shell services. The windows
// are in wayland_windows.cpp.
#include "platform/wayland/wayland_platform.h"

#include <linux/input-event-codes.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/linux_desktop/desktop_services.h"
#include "platform/wayland/gnome/page_window.h"
#include "platform/wayland/gnome/portal_screen.h"
#include "platform/wayland/kwin_bus.h"
#include "platform/wayland/wayland_connection.h"
#include "platform/wayland/wayland_keys.h"

namespace morvane::wayland {
namespace {

uint32_t EvdevButton(MouseButton button) {
  switch (button) {
    case MouseButton::kLeft:
      return BTN_LEFT;
    case MouseButton::kRight:
      return BTN_RIGHT;
    case MouseButton::kMiddle:
      return BTN_MIDDLE;
  }
  return BTN_LEFT;
}

uint32_t EvdevModifier(Modifier modifier) {
  switch (modifier) {
    case Modifier::kShift:
      return KEY_LEFTSHIFT;
    case Modifier::kControl:
      return KEY_LEFTCTRL;
    case Modifier::kAlt:
      return KEY_LEFTALT;
    case Modifier::kNone:
      break;
  }
  return 0;
}

std::string DefaultTokenFile() {
  const std::string settings = linux_desktop::UserFolder(UserFolderKind::kSettings);
  return settings.empty() ? std::string() : settings + "/Morvane/desktop-portal-session";
}

}  // namespace

WaylandPlatform::WaylandPlatform(WaylandOptions options)
    : options_(std::move(options)),
      connection_(std::make_unique<WaylandConnection>(options_.displayName)),
      sway_(std::make_unique<SwayIpc>(options_.swaySocket)) {
  // KWin's services are asked for only where the wlroots ones are not there.
  if (!connection_->HasScreencopy() || !sway_->IsOpen()) kwin_ = std::make_unique<KWinBus>();
  // The desktop portal where the compositor offers none of those parts (GNOME).
  const bool noCompositorParts =
      !connection_->HasScreencopy() && !(kwin_ && kwin_->HasScreenshot()) &&
      !connection_->HasVirtualDevices() && !connection_->HasFakeInput() && !sway_->IsOpen() &&
      !connection_->HasWindowList();
  if (connection_->IsOpen() && noCompositorParts && PortalScreen::Offered()) {
    portal_ = std::make_unique<PortalScreen>(
        options_.portalTokenFile.empty() ? DefaultTokenFile() : options_.portalTokenFile);
    pageWindow_ =
        std::make_unique<PageWindow>([this](const Rect& area) { return FindPageIn(area); });
  }
}

WaylandPlatform::~WaylandPlatform() = default;

std::vector<std::string> WaylandPlatform::MissingParts() const {
  std::vector<std::string> missing;
  if (!connection_->IsOpen()) {
    missing.push_back("no Wayland compositor to talk to (WAYLAND_DISPLAY)");
    return missing;
  }
  for (const std::string& name : connection_->MissingInterfaces()) {
    missing.push_back("the compositor does not offer " + name);
  }
  // The portal gives the screen and input; the window is found in the pixels.
  if (portal_) return missing;
  if (!connection_->HasScreencopy() && !(kwin_ && kwin_->HasScreenshot())) {
    missing.push_back(
        "no screen copy: the compositor offers neither zwlr_screencopy_manager_v1 nor KWin's "
        "org.kde.KWin.ScreenShot2");
  }
  if (!connection_->HasVirtualDevices() && !connection_->HasFakeInput()) {
    missing.push_back(
        "no input: the compositor offers neither zwlr_virtual_pointer_manager_v1 with "
        "zwp_virtual_keyboard_manager_v1 nor org_kde_kwin_fake_input");
  }
  if (!sway_->IsOpen() && !connection_->HasWindowList()) {
    missing.push_back(
        "no window list: neither sway's IPC socket (SWAYSOCK) nor "
        "org_kde_plasma_window_management is there");
  }
  return missing;
}

// --- Screen --------------------------------------------------------------------------------------

const OutputLayout& WaylandPlatform::Layout() {
  constexpr uint64_t kLayoutLifetimeMs = 1000;
  const uint64_t now = NowMs();
  if (layoutFetchedMs_ != 0 && now - layoutFetchedMs_ < kLayoutLifetimeMs) return layout_;
  std::vector<WaylandOutput> outputs;
  if (sway_->IsOpen()) {
    // sway tells fractional scales and the areas its bars leave; wl_output tells neither.
    const auto listed = sway_->Request(SwayMessage::kGetOutputs);
    const auto workspaces = listed ? sway_->Request(SwayMessage::kGetWorkspaces) : std::nullopt;
    if (listed && workspaces) outputs = ParseSwayOutputs(*listed, *workspaces);
  }
  if (outputs.empty()) outputs = connection_->Outputs();
  layout_ = OutputLayout(std::move(outputs));
  layoutFetchedMs_ = now;
  return layout_;
}

Size WaylandPlatform::ScreenSize() {
  if (portal_ && portal_->Poll() == PortalScreen::State::kSharing) {
    const Rect monitor = portal_->MonitorRect();
    return {monitor.right, monitor.bottom};
  }
  return Layout().DesktopSize();
}

bool WaylandPlatform::CaptureScreen(int32_t left, int32_t top, int32_t width, int32_t height,
                                    uint8_t* pixels, int32_t stride) {
  if (width <= 0 || height <= 0) return false;
  // The portal's stream: parts off the monitor come black.
  if (portal_) return portal_->Capture(left, top, width, height, pixels, stride);
  // Each output copies its own part, in its own pixels; parts on no output are black.
  const OutputLayout& layout = Layout();
  const std::vector<CapturePiece> pieces =
      layout.PlanCapture({left, top, left + width, top + height});
  int64_t covered = 0;
  for (const CapturePiece& piece : pieces) covered += int64_t{piece.to.Width()} * piece.to.Height();
  if (covered < int64_t{width} * height) {
    for (int32_t row = 0; row < height; ++row) {
      std::memset(pixels + static_cast<std::ptrdiff_t>(row) * stride, 0,
                  static_cast<std::size_t>(width) * 4);
    }
  }
  if (pieces.empty()) return connection_->IsOpen();
  for (const CapturePiece& piece : pieces) {
    uint8_t* at = pixels + static_cast<std::ptrdiff_t>(piece.to.top - top) * stride +
                  (piece.to.left - left) * 4;
    const WaylandOutput& output = layout.Outputs()[piece.output];
    const Size size{piece.to.Width(), piece.to.Height()};
    bool copied = false;
    if (!connection_->HasScreencopy() && kwin_) {
      // KWin copies a logical block at the output's own resolution: one to one only where the
      // picture is as large as the block.
      copied = piece.picture == Size{piece.region.Width(), piece.region.Height()} &&
               kwin_->Capture(output.logical.left + piece.region.left + piece.from.x,
                              output.logical.top + piece.region.top + piece.from.y, size.width,
                              size.height, at, stride);
    } else {
      copied = connection_->CaptureOutput(output, piece.region, piece.picture, piece.from, size, at,
                                          stride);
    }
    if (!copied) return false;
  }
  return true;
}

// --- Raw input -----------------------------------------------------------------------------------

void WaylandPlatform::MovePointer(int32_t x, int32_t y) {
  const auto move = [&] {
    if (portal_) return portal_->MovePointer(x, y);
    const OutputLayout& layout = Layout();
    return connection_->MovePointer(layout.PointerAt({x, y}), layout.PixelCorner({x, y}));
  };
  if (move()) {
    const Size screen = ScreenSize();
    cursor_ = {std::clamp(x, 0, std::max(screen.width - 1, 0)),
               std::clamp(y, 0, std::max(screen.height - 1, 0))};
  }
}

void WaylandPlatform::PlaceCursor(int32_t x, int32_t y) {
  MovePointer(x, y);
}

void WaylandPlatform::SendButton(MouseButton button, bool down) {
  const uint32_t code = EvdevButton(button);
  if (portal_ ? portal_->Button(code, down) : connection_->Button(code, down)) {
    buttonsDown_[static_cast<int>(button)] = down;
  }
}

void WaylandPlatform::SendKey(Key key, bool down) {
  SendEvdevKey(EvdevKeyFor(key), down);
}

void WaylandPlatform::SendEvdevKey(const EvdevKey& key, bool down) {
  if (portal_) {
    // The portal takes keys one by one: the modifier is pressed before the key and let go after.
    const uint32_t modifier = EvdevModifier(key.modifier);
    if (down && modifier != 0) portal_->Key(modifier, true);
    portal_->Key(key.code, down);
    if (!down && modifier != 0) portal_->Key(modifier, false);
    return;
  }
  uint32_t modifiers = modifiersDown_;
  const uint32_t mask = connection_->ModifierMask(static_cast<int>(key.modifier));
  if (down) {
    modifiers |= mask;
  } else {
    modifiers &= ~mask;
  }
  if (connection_->Key(key.code, down, modifiers)) modifiersDown_ = modifiers;
}

Point WaylandPlatform::CursorPosition() {
  return cursor_;
}

bool WaylandPlatform::IsButtonDown(MouseButton button) {
  return buttonsDown_[static_cast<int>(button)];
}

// --- Time ----------------------------------------------------------------------------------------

uint64_t WaylandPlatform::NowMs() const {
  return linux_desktop::MonotonicMs();
}

uint32_t WaylandPlatform::TickCount() {
  return static_cast<uint32_t>(NowMs());
}

void WaylandPlatform::Sleep(uint32_t milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// --- Messages and timers -------------------------------------------------------------------------

bool WaylandPlatform::DispatchOneMessage() {
  return timers_.RunNextDue(NowMs());
}

bool WaylandPlatform::ArmTimer(uint32_t id, uint32_t intervalMs, TimerCallback onExpiry) {
  timers_.Arm(id, intervalMs, std::move(onExpiry), NowMs());
  return true;
}

void WaylandPlatform::KillTimer(uint32_t id) {
  timers_.Kill(id);
}

// --- Shell and sound -----------------------------------------------------------------------------

bool WaylandPlatform::OpenUrl(const std::string& url) {
  return linux_desktop::OpenUrl(url);
}

bool WaylandPlatform::PlayWavAsync(const std::string& path) {
  return linux_desktop::PlayWav(path, linux_desktop::SoundPlayers::kPulseFirst);
}

std::string WaylandPlatform::ExecutablePath() {
  return linux_desktop::ExecutablePath();
}

std::string WaylandPlatform::UserFolder(UserFolderKind kind) {
  return linux_desktop::UserFolder(kind);
}

bool WaylandPlatform::HoldAwake(const std::string& reason) {
  return keepAwake_.Hold(reason);
}

void WaylandPlatform::ReleaseAwake() {
  keepAwake_.Release();
}

std::string WaylandPlatform::DesktopLimitation() {
  if (!portal_) return {};
  switch (portal_->Poll()) {
    case PortalScreen::State::kAsking:
      return "Allow Morvane to see the screen and control the pointer";
    case PortalScreen::State::kRefused:
      return "Morvane may not see the screen and control the pointer (" + portal_->Problem() +
             "); start Morvane again to be asked again";
    case PortalScreen::State::kSharing:
      break;
  }
  if (RefreshPortalWindow() && pageWindow_->Located()) return {};
  return "Morvane cannot move or resize windows here: size the browser so that the whole game "
         "shows, at zoom 100 %";
}

}  // namespace morvane::wayland
