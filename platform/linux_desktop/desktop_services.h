// What every Linux desktop backend (X11, Wayland) does the same way, whatever draws the screen:
// the clock, web pages and files opened with the desktop's opener, sounds played by a player
// program, the running program's path and the user's XDG folders.
#pragma once

#include <cstdint>
#include <string>

#include "platform/port.h"

namespace morvane::linux_desktop {

// Milliseconds from the monotonic clock.
uint64_t MonotonicMs();

// Opens a web page or a file with xdg-open, detached. False for text that could be taken for an
// option (a leading '-') or holds control characters, and when there is no opener.
bool OpenUrl(const std::string& url);

// The sound players tried, in order, for PlayWav.
enum class SoundPlayers {
  kAlsaFirst,   // aplay, then paplay
  kPulseFirst,  // paplay, then aplay
};
// Starts playing a readable regular WAV file with the first player found, detached; false when
// the file or every player is missing.
bool PlayWav(const std::string& path, SoundPlayers order);

// The running program's full path; empty when unknown.
std::string ExecutablePath();

// The user's base folder of a kind, from XDG_CONFIG_HOME / XDG_DATA_HOME and HOME.
std::string UserFolder(UserFolderKind kind);

}  // namespace morvane::linux_desktop
