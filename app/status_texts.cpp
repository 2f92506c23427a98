#include "app/status_texts.h"

#include <cstdio>

namespace morvane {

std::string GamesText(int32_t games) {
  return "Games: " + std::to_string(games);
}

std::string WinsText(int32_t wins) {
  return "Wins: " + std::to_string(wins);
}

std::string ScreenText(int32_t screenId, int32_t originX, int32_t originY) {
  return "Screen: " + std::to_string(screenId) + ":" + std::to_string(originX) + "," +
         std::to_string(originY);
}

std::string ElapsedText(int64_t seconds) {
  // Hours keep counting past a day: a run that never stops shows "27:14:05", not "03:14:05".
  const int64_t total = seconds < 0 ? 0 : seconds;
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02d:%02d", static_cast<long long>(total / 3600),
                static_cast<int>(total / 60 % 60), static_cast<int>(total % 60));
  return text;
}

}  // namespace morvane
