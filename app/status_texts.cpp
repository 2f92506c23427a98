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
  constexpr int64_t kDay = 24 * 60 * 60;
  const int64_t ofDay = seconds < 0 ? 0 : seconds % kDay;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(ofDay / 3600),
                static_cast<int>(ofDay / 60 % 60), static_cast<int>(ofDay % 60));
  return text;
}

}  // namespace morvane
