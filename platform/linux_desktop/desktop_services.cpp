#include "platform/linux_desktop/desktop_services.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>

#include "platform/linux_desktop/spawn.h"
#include "platform/xdg_folders.h"

namespace morvane::linux_desktop {

uint64_t MonotonicMs() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

bool OpenUrl(const std::string& url) {
  // The opener takes its argument as a URL or a file; a leading '-' would make it an option.
  if (url.empty() || url.front() == '-') return false;
  for (const unsigned char c : url) {
    if (c < 0x20 || c == 0x7F) return false;
  }
  const std::string opener = FindExecutable("xdg-open");
  if (opener.empty()) return false;
  return SpawnDetached({opener, url});
}

bool PlayWav(const std::string& path, SoundPlayers order) {
  if (path.empty()) return false;
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || access(path.c_str(), R_OK) != 0) {
    return false;
  }
  // An absolute path can never be taken for a player option.
  char* resolved = realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return false;
  const std::string file = resolved;
  std::free(resolved);
  const auto alsa = [&] {
    const std::string aplay = FindExecutable("aplay");
    return !aplay.empty() && SpawnDetached({aplay, "-q", file});
  };
  const auto pulse = [&] {
    const std::string paplay = FindExecutable("paplay");
    return !paplay.empty() && SpawnDetached({paplay, file});
  };
  return order == SoundPlayers::kAlsaFirst ? alsa() || pulse() : pulse() || alsa();
}

std::string ExecutablePath() {
  char buffer[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (length <= 0) return {};
  return std::string(buffer, static_cast<std::size_t>(length));
}

std::string UserFolder(UserFolderKind kind) {
  const char* variable = kind == UserFolderKind::kSettings ? "XDG_CONFIG_HOME" : "XDG_DATA_HOME";
  return XdgUserFolder(kind, std::getenv(variable), std::getenv("HOME"));
}

}  // namespace morvane::linux_desktop
