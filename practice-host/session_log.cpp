#include "practice-host/session_log.h"

namespace morvane::practice_host {

const char* ScreenName(practice::Screen screen) {
  switch (screen) {
    case practice::Screen::kSitePage:
      return "site";
    case practice::Screen::kGame:
      return "game";
    case practice::Screen::kEndOfGame:
      return "end";
    case practice::Screen::kSiteOverlay:
      return "overlay";
  }
  return "?";
}

std::string DescribeGame(const practice::Session& session) {
  const practice::Game& game = session.CurrentGame();
  std::string text = "game=" + std::to_string(session.GameNumber()) + " piles=";
  for (int p = 0; p < practice::kPileCount; ++p) {
    if (p > 0) text += ',';
    text += std::to_string(game.PileAt(p).size());
  }
  text += " stock=" + std::to_string(game.StockLeft());
  text += " bonuses=" + std::to_string(game.Bonuses());
  return text;
}

void SessionLog::Write(const std::string& line) {
  if (file_ == nullptr) return;
  std::fputs(line.c_str(), file_);
  std::fputc('\n', file_);
  std::fflush(file_);
}

void SessionLog::Observe(const practice::Session& session) {
  const std::string state = DescribeGame(session);
  if (!started_) {
    started_ = true;
    lastState_ = state;
    lastScreen_ = session.CurrentScreen();
    lastGameNumber_ = session.GameNumber();
    lastPlayed_ = session.GamesPlayed();
    Write(std::string("screen ") + ScreenName(lastScreen_));
    return;
  }
  // A new deal is not a move; a change within the same game is.
  if (session.GameNumber() == lastGameNumber_ && state != lastState_) {
    ++moves_;
    Write("move " + std::to_string(moves_) + " " + state);
  }
  lastState_ = state;
  lastGameNumber_ = session.GameNumber();
  if (session.GamesPlayed() != lastPlayed_) {
    lastPlayed_ = session.GamesPlayed();
    Write("game " + std::to_string(lastPlayed_) + (session.LastGameWon() ? " won" : " lost") +
          " played=" + std::to_string(session.GamesPlayed()) +
          " wins=" + std::to_string(session.GamesWon()));
  }
  if (session.CurrentScreen() != lastScreen_) {
    lastScreen_ = session.CurrentScreen();
    Write(std::string("screen ") + ScreenName(lastScreen_));
  }
}

}  // namespace morvane::practice_host
