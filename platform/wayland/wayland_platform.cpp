// The Wayland backend's connection, screen, input, time, timers and shell services. The windows
// are in wayland_windows.cpp.
#include "platform/wayland/wayland_platform.h"

#include <linux/input-event-codes.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/wayland/kwin_bus.h"
#include "platform/wayland/wayland_connection.h"
#include "platform/wayland/wayland_keys.h"
#include "platform/x11/x11_spawn.h"
#include "platform/xdg_folders.h"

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

}  // namespace

WaylandPlatform::WaylandPlatform(WaylandOptions options)
    : options_(std::move(options)),
      connection_(std::make_unique<WaylandConnection>(options_.displayName)),
      sway_(std::make_unique<SwayIpc>(options_.swaySocket)) {
  // KWin's services are asked for only where the wlroots ones are not there.
  if (!connection_->HasScreencopy() || !sway_->IsOpen()) kwin_ = std::make_unique<KWinBus>();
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

Size WaylandPlatform::ScreenSize() {
  return connection_->OutputSize();
}

bool WaylandPlatform::CaptureScreen(int32_t left, int32_t top, int32_t width, int32_t height,
                                    uint8_t* pixels, int32_t stride) {
  if (width <= 0 || height <= 0) return false;
  const Size screen = ScreenSize();
  // The part of the block on the screen; the rest is black.
  const int32_t x0 = std::max(left, 0);
  const int32_t y0 = std::max(top, 0);
  const int32_t x1 = std::min(left + width, screen.width);
  const int32_t y1 = std::min(top + height, screen.height);
  if (x0 > left || y0 > top || x1 < left + width || y1 < top + height) {
    for (int32_t row = 0; row < height; ++row) {
      std::memset(pixels + static_cast<std::ptrdiff_t>(row) * stride, 0,
                  static_cast<std::size_t>(width) * 4);
    }
  }
  if (x1 <= x0 || y1 <= y0) return connection_->IsOpen();
  uint8_t* at = pixels + static_cast<std::ptrdiff_t>(y0 - top) * stride + (x0 - left) * 4;
  if (!connection_->HasScreencopy() && kwin_) {
    return kwin_->Capture(x0, y0, x1 - x0, y1 - y0, at, stride);
  }
  return connection_->Capture(x0, y0, x1 - x0, y1 - y0, at, stride);
}

// --- Raw input -----------------------------------------------------------------------------------

void WaylandPlatform::MovePointer(int32_t x, int32_t y) {
  if (connection_->MovePointer(x, y)) {
    const Size screen = ScreenSize();
    cursor_ = {std::clamp(x, 0, std::max(screen.width - 1, 0)),
               std::clamp(y, 0, std::max(screen.height - 1, 0))};
  }
}

void WaylandPlatform::PlaceCursor(int32_t x, int32_t y) {
  MovePointer(x, y);
}

void WaylandPlatform::SendButton(MouseButton button, bool down) {
  if (connection_->Button(EvdevButton(button), down)) {
    buttonsDown_[static_cast<int>(button)] = down;
  }
}

void WaylandPlatform::SendKey(Key key, bool down) {
  SendEvdevKey(EvdevKeyFor(key), down);
}

void WaylandPlatform::SendEvdevKey(const EvdevKey& key, bool down) {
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
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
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
  // The opener takes its argument as a URL or a file; a leading '-' would make it an option.
  if (url.empty() || url.front() == '-') return false;
  for (const unsigned char c : url) {
    if (c < 0x20 || c == 0x7F) return false;
  }
  const std::string opener = x11::FindExecutable("xdg-open");
  if (opener.empty()) return false;
  return x11::SpawnDetached({opener, url});
}

bool WaylandPlatform::PlayWavAsync(const std::string& path) {
  if (path.empty()) return false;
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || access(path.c_str(), R_OK) != 0) {
    return false;
  }
  char* resolved = realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return false;
  const std::string file = resolved;
  std::free(resolved);
  if (const std::string paplay = x11::FindExecutable("paplay"); !paplay.empty()) {
    return x11::SpawnDetached({paplay, file});
  }
  if (const std::string aplay = x11::FindExecutable("aplay"); !aplay.empty()) {
    return x11::SpawnDetached({aplay, "-q", file});
  }
  return false;
}

std::string WaylandPlatform::ExecutablePath() {
  char buffer[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (length <= 0) return {};
  return std::string(buffer, static_cast<std::size_t>(length));
}

std::string WaylandPlatform::UserFolder(UserFolderKind kind) {
  const char* variable = kind == UserFolderKind::kSettings ? "XDG_CONFIG_HOME" : "XDG_DATA_HOME";
  return XdgUserFolder(kind, std::getenv(variable), std::getenv("HOME"));
}

}  // namespace morvane::wayland
