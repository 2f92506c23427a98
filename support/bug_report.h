// The bug report: a folder of facts a maintainer needs to reproduce a misread of the game, made
// beside the settings file for the user to send. It holds exactly two files and nothing else from
// the user's screen or disk:
//   - "report.txt": the program's version, the time, where the report was asked for, the screen id,
//     the game-area origin, the board text, the piles in board notation, the bonus count, and the
//     settings;
//   - "snapshot.bmp": the current window snapshot of the game window, when there is one.
// The folder is always a new one, "BugReport-YYYYMMDD-HHMMSS" (UTC), with "-2", "-3", ... added
// when that name is taken; nothing that already exists is written or removed.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/board.h"
#include "platform/geometry.h"

namespace morvane {

// What the screen reader knew when the report was asked for.
struct BugReportFacts {
  int32_t screenId = 0;
  Point origin{-1, -1};  // game-area origin in game-window coordinates
  BoardText boardText;
  Board piles;
  int32_t bonusCount = 0;
};

struct BugReportRequest {
  std::string context = "hlpmenu";  // where the report was asked for
  BugReportFacts facts;
  // The settings as (key, value) pairs (DescribeSettings).
  std::vector<std::pair<std::string, std::string>> settings;
  std::string version;
  // The folder in which the report's folder is made: the program's folder for a portable copy,
  // the user's data folder for an installed one. A missing one is an error, unless
  // makeParentFolder (the user's data folder, made by the first report).
  std::string parentFolder;
  bool makeParentFolder = false;
  std::chrono::system_clock::time_point time = std::chrono::system_clock::now();
};

// This build's version text.
std::string ProductVersion();

// The name of the report folder for a time, before any "-n" suffix.
std::string BugReportFolderName(std::chrono::system_clock::time_point time);

// Writes the report, taking the snapshot from Imaging().windowSnapshot. Returns the new folder's
// path, to show to the user; empty when it could not be made (anything half made is removed).
std::string BugReport(const BugReportRequest& request);

}  // namespace morvane
