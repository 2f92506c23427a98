#include "platform/wayland/gnome/portal_screen.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "platform/wayland/gnome/pipewire_frames.h"
#include "platform/wayland/gnome/portal_remote_desktop.h"

namespace morvane::wayland {
namespace {

// Keys sent back to back are lost by mutter: each key event comes at least this long after the
// one before.
constexpr uint64_t kKeySpacingMs = 50;
// The user may take as long as they like to answer the dialog.
constexpr uint32_t kConsentWaitMs = 24u * 3600u * 1000u;

uint64_t NowMs() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

std::string ReadToken(const std::string& path) {
  if (path.empty()) return {};
  std::ifstream in(path);
  std::string token;
  std::getline(in, token);
  return token;
}

// Replaces the kept token (or removes it when `token` is empty); readable by the user only.
void WriteToken(const std::string& path, const std::string& token) {
  if (path.empty()) return;
  std::error_code error;
  if (token.empty()) {
    std::filesystem::remove(path, error);
    return;
  }
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  // Written beside the kept file and moved over it, so a crash never leaves half a token. The
  // file is created readable by the user only; one left over from before is made so too (its
  // mode would otherwise survive the truncation).
  const std::string temporary = path + ".new";
  const int fd =
      open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return;
  const std::string line = token + '\n';
  const bool written = fchmod(fd, 0600) == 0 &&
                       write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
  if (close(fd) != 0 || !written) {
    std::filesystem::remove(temporary, error);
    return;
  }
  std::filesystem::rename(temporary, path, error);
}

}  // namespace

bool PortalScreen::Offered() {
  PortalRemoteDesktop probe;
  return probe.Offered();
}

PortalScreen::PortalScreen(std::string tokenFile)
    : tokenFile_(std::move(tokenFile)),
      portal_(std::make_unique<PortalRemoteDesktop>()),
      frames_(std::make_unique<PipeWireFrames>()) {
  asking_ = std::thread([this] { Ask(); });
}

PortalScreen::~PortalScreen() {
  stop_ = true;
  if (asking_.joinable()) asking_.join();
}

void PortalScreen::Ask() {
  const std::string token = ReadToken(tokenFile_);
  started_ = portal_->Start(kConsentWaitMs, token, &stop_);
  // A session replaces the kept token with its own (none: nothing is kept); a refusal or a stop
  // leaves it as it was.
  if (started_) WriteToken(tokenFile_, portal_->RestoreToken());
  answered_ = true;
}

PortalScreen::State PortalScreen::Poll() {
  if (state_ != State::kAsking || !answered_) return state_;
  asking_.join();
  if (!started_) {
    problem_ = portal_->Error();
    state_ = State::kRefused;
    return state_;
  }
  const int remote = portal_->OpenPipeWireRemote();
  if (remote < 0 || !frames_->Open(remote, portal_->StreamNode())) {
    problem_ = remote < 0 ? portal_->Error() : frames_->Error();
    state_ = State::kRefused;
    return state_;
  }
  state_ = State::kSharing;
  return state_;
}

Rect PortalScreen::MonitorRect() const {
  if (state_ != State::kSharing) return {};
  return portal_->StreamRect();
}

bool PortalScreen::Capture(int32_t left, int32_t top, int32_t width, int32_t height,
                           uint8_t* pixels, int32_t stride) {
  if (Poll() != State::kSharing) return false;
  const Rect monitor = portal_->StreamRect();
  return frames_->Copy(left - monitor.left, top - monitor.top, width, height, pixels, stride);
}

bool PortalScreen::MovePointer(int32_t x, int32_t y) {
  if (Poll() != State::kSharing) return false;
  const Rect monitor = portal_->StreamRect();
  return portal_->MovePointer(x - monitor.left, y - monitor.top);
}

bool PortalScreen::Button(uint32_t evdevButton, bool down) {
  if (Poll() != State::kSharing) return false;
  return portal_->SendButton(static_cast<int32_t>(evdevButton), down);
}

bool PortalScreen::Key(uint32_t evdevKey, bool down) {
  if (Poll() != State::kSharing) return false;
  const uint64_t due = lastKeyMs_ + kKeySpacingMs;
  if (const uint64_t now = NowMs(); now < due) {
    std::this_thread::sleep_for(std::chrono::milliseconds(due - now));
  }
  const bool sent = portal_->SendKeycode(static_cast<int32_t>(evdevKey), down);
  lastKeyMs_ = NowMs();
  return sent;
}

}  // namespace morvane::wayland
