// The texts of the status strip: which cell shows what, worded exactly as the user sees them.
#pragma once

#include <cstdint>
#include <string>

namespace morvane {

// The status cells the main dialog writes.
constexpr uint32_t kStateCell = 0;
constexpr uint32_t kElapsedCell = 1;
constexpr uint32_t kGamesCell = 2;
constexpr uint32_t kScreenCell = 3;
constexpr uint32_t kWinsCell = 4;

// The state line (cell 0).
inline constexpr const char* kGameNotFoundText = "Game Not Found";
inline constexpr const char* kSearchingAreaText = "Searching for game area";
// Shown instead while a newly found browser still awaits its zoom reset.
inline constexpr const char* kSearchingAreaZoomText = "searching for game area";
inline constexpr const char* kThinkingText = "Thinking...";
inline constexpr const char* kPlayingText = "Playing...";
inline constexpr const char* kMonitoringText = "Monitoring game...";
// Auto-play waits for a game that went out of sight (minimised, covered, closed, another tab).
inline constexpr const char* kWaitingForGameText = "Waiting for the game...";
// Auto-play waits, with no time limit, for a desktop that shows nothing live (a locked screen, a
// display that sleeps, a screen that cannot be copied).
inline constexpr const char* kWaitingForDesktopText = "Waiting for the desktop...";
// Auto-play stopped: the moves it played left the board as it was, however often they were tried.
// Stays on the state line until auto-play is switched on again.
inline constexpr const char* kMovesNoEffectText =
    "Moves have no effect - is the browser running as administrator?";

// Cell 3 after a bug report has been made.
inline constexpr const char* kScreenClearedText = " ";

// "Games: %d" and "Wins: %d".
std::string GamesText(int32_t games);
std::string WinsText(int32_t wins);
// "Screen: %d:%d,%d" with the screen id and the game-area origin.
std::string ScreenText(int32_t screenId, int32_t originX, int32_t originY);
// A span of seconds as hours, minutes and seconds, "HH:MM:SS"; hours go on past 24 (25 hours show
// as 25:00:00, more than 99 take more digits). A negative span (the clock was set back) shows as
// 00:00:00.
std::string ElapsedText(int64_t seconds);

}  // namespace morvane
