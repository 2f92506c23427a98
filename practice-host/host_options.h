// The practice host's command line.
//   --seed S            first game's deal seed (games after it use S+1, S+2, ...)
//   --overlay-every K   a site overlay before every K-th next game (0: never)
//   --log FILE          append one line per finished game, move and screen change, flushed
//   --geometry WxH+X+Y  the browser window's outer size and place on the screen
//   --start-in-game     skip the site page: the first game shows at once
//   --scale S           the display scale the page is drawn for, as a factor from 1 to 4 (1.25,
//                       1.5, 2, ...): scale x zoom device pixels per page pixel, as Chromium
//                       draws; without it, the system's DPI (Wine's LogPixels) against 96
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
  int32_t scalePercent = 0;  // 0: the system's DPI decides
};

// Parses the arguments (program name excluded). False, with `error` set, for an unknown option, a
// missing or malformed value, or a value out of range.
bool ParseHostOptions(const std::vector<std::string>& args, HostOptions& out, std::string& error);

}  // namespace morvane::practice_host
