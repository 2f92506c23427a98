// The practice site as a user meets it: the site page, the game screen, the end-of-game screen and
// the site overlay, driven by mouse input in page pixels. The session keeps its own count of games
// played and won.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/geometry.h"
#include "practice/game.h"

namespace morvane::practice {

enum class Screen { kSitePage, kGame, kEndOfGame, kSiteOverlay };

// The one button a site overlay shows.
enum class OverlayButton { kContinue, kContinueGame, kBackToGame };

struct SessionConfig {
  uint64_t firstSeed = 1;  // game k of the session (0 first) is dealt with seed firstSeed + k
  // The site overlay comes between games: before every overlayEvery-th next game (0: never).
  int overlayEvery = 0;
  // The overlays take these buttons in turn, starting again at the first.
  std::vector<OverlayButton> overlayButtons = {OverlayButton::kContinueGame};
  bool startOnSitePage = true;  // false: the first game is already showing
};

// A press further than this from where the button went down (in either direction) is a drag.
constexpr int32_t kDragThreshold = 4;

class Session {
 public:
  explicit Session(SessionConfig config = {});

  Screen CurrentScreen() const { return screen_; }
  const Game& CurrentGame() const { return game_; }
  int GamesPlayed() const { return gamesPlayed_; }
  int GamesWon() const { return gamesWon_; }
  bool LastGameWon() const { return lastGameWon_; }
  bool BonusArmed() const { return bonusArmed_; }
  int GameNumber() const { return gameIndex_ + 1; }  // 1 for the session's first game
  OverlayButton CurrentOverlayButton() const { return overlayButton_; }
  // Game screen only: the game has ended, the band and control 3 show.
  bool GameEnded() const { return screen_ == Screen::kGame && game_.IsOver(); }

  // Mouse input in page pixels.
  void PointerDown(Point p);
  void PointerMove(Point p);
  void PointerUp(Point p);
  void Click(Point p);

  // While a card is being dragged: its pile and the top-left corner where it is drawn.
  std::optional<int> DraggedPile() const;
  Point DraggedCardTopLeft() const;

  // Moves the current game on by rules operations, as the pointer would (tools and tests).
  Game& MutableGame() { return game_; }
  // Brings the game screen's end state up to date after MutableGame() changes: counts an ended
  // game once. Pointer input does this by itself.
  void SyncGameEnd();

 private:
  void HandleClick(Point p);
  void HandleGameClick(Point p);
  void HandleDrop(int from, Point p);
  void StartNextGame();
  void LeaveEndOfGame();
  int TopCardPileAt(Point p) const;

  SessionConfig config_;
  Screen screen_ = Screen::kSitePage;
  Game game_;
  int gameIndex_ = 0;
  int gamesPlayed_ = 0;
  int gamesWon_ = 0;
  bool lastGameWon_ = false;
  bool counted_ = false;  // the current game's end has been counted
  bool bonusArmed_ = false;
  int transitions_ = 0;  // games left through the end-of-game screen
  int overlaysShown_ = 0;
  OverlayButton overlayButton_ = OverlayButton::kContinueGame;

  bool pressed_ = false;
  bool dragging_ = false;
  Point downPoint_;
  Point pointer_;
  int pressedPile_ = -1;
};

}  // namespace morvane::practice
