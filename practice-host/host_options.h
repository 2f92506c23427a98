// The practice host's command line.
//   --seed S            first game's deal seed (games after it use S+1, S+2, ...)
//   --overlay-every K   a site overlay before every K-th next game (0: never)
//   --log FILE          append one line per finished game, move and screen change, flushed
//   --geometry WxH+X+Y  the browser window's outer size and place on the screen
//   --start-in-game     skip the site page: the first game shows at once
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace morvane::practice_host {

struct HostOptions {
  uint64_t seed = 1;
  int32_t overlayEvery = 0;
  std::string logFile;
  bool hasGeometry = false;  // false: the default size, page area 848 x 600, at (0, 0)
  int32_t x = 0, y = 0, width = 0, height = 0;
  bool startInGame = false;
};

// Parses the arguments (program name excluded). False, with `error` set, for an unknown option, a
// missing or malformed value, or a value out of range.
bool ParseHostOptions(const std::vector<std::string>& args, HostOptions& out, std::string& error);

}  // namespace morvane::practice_host
