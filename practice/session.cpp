#include "practice/session.h"

#include <cstdlib>
#include <utility>

#include "practice/layout.h"

namespace morvane::practice {
namespace {

bool BeyondThreshold(Point a, Point b) {
  return std::abs(a.x - b.x) > kDragThreshold || std::abs(a.y - b.y) > kDragThreshold;
}

}  // namespace

Session::Session(SessionConfig config)
    : config_(std::move(config)),
      screen_(config_.startOnSitePage ? Screen::kSitePage : Screen::kGame),
      game_(config_.firstSeed) {
  if (config_.overlayButtons.empty()) config_.overlayButtons = {OverlayButton::kContinueGame};
}

void Session::PointerDown(Point p) {
  pressed_ = true;
  dragging_ = false;
  downPoint_ = p;
  pointer_ = p;
  pressedPile_ = screen_ == Screen::kGame && !GameEnded() ? TopCardPileAt(p) : -1;
}

void Session::PointerMove(Point p) {
  pointer_ = p;
  if (pressed_ && !dragging_ && pressedPile_ >= 0 && BeyondThreshold(p, downPoint_)) {
    dragging_ = true;
    bonusArmed_ = false;
  }
}

void Session::PointerUp(Point p) {
  if (!pressed_) return;
  PointerMove(p);
  pressed_ = false;
  const bool wasDragging = dragging_;
  dragging_ = false;
  if (wasDragging) {
    HandleDrop(pressedPile_, p);
  } else if (!BeyondThreshold(p, downPoint_)) {
    HandleClick(downPoint_);
  }
  pressedPile_ = -1;
}

void Session::Click(Point p) {
  PointerDown(p);
  PointerUp(p);
}

std::optional<int> Session::DraggedPile() const {
  if (!dragging_) return std::nullopt;
  return pressedPile_;
}

Point Session::DraggedCardTopLeft() const {
  if (!dragging_) return {};
  const CardPile& pile = game_.PileAt(pressedPile_);
  const int32_t count = static_cast<int32_t>(pile.size());
  const InclusiveRect rect = CardRect(pressedPile_, count - 1, count);
  return {rect.left + pointer_.x - downPoint_.x, rect.top + pointer_.y - downPoint_.y};
}

void Session::SyncGameEnd() {
  if (screen_ != Screen::kGame || counted_ || !game_.IsOver()) return;
  counted_ = true;
  bonusArmed_ = false;
  ++gamesPlayed_;
  lastGameWon_ = game_.IsWon();
  if (lastGameWon_) ++gamesWon_;
}

int Session::TopCardPileAt(Point p) const {
  for (int pile = 0; pile < kPileCount; ++pile) {
    const int32_t count = static_cast<int32_t>(game_.PileAt(pile).size());
    if (count > 0 && CardRect(pile, count - 1, count).Contains(p)) return pile;
  }
  return -1;
}

void Session::HandleClick(Point p) {
  switch (screen_) {
    case Screen::kSitePage:
      if (kLobbyPlayButton.Contains(p)) screen_ = Screen::kGame;
      break;
    case Screen::kGame:
      if (GameEnded()) {
        if (kControl3Region.Contains(p)) screen_ = Screen::kEndOfGame;
      } else {
        HandleGameClick(p);
      }
      break;
    case Screen::kEndOfGame:
      if ((lastGameWon_ ? kControl4Region : kControl5Region).Contains(p)) LeaveEndOfGame();
      break;
    case Screen::kSiteOverlay: {
      const InclusiveRect button =
          overlayButton_ == OverlayButton::kContinue ? kOverlayContinueButton : kOverlayGameButton;
      if (button.Contains(p)) screen_ = Screen::kGame;
      break;
    }
  }
}

void Session::HandleGameClick(Point p) {
  if (bonusArmed_) {
    // The click after taking up a bonus picks the card to remove; anything else puts it back.
    bonusArmed_ = false;
    const int pile = TopCardPileAt(p);
    if (pile >= 0) game_.RemoveWithBonus(pile);
  } else if (kDealRegion.Contains(p)) {
    game_.Deal();
  } else if (kBonusPanel.Contains(p)) {
    bonusArmed_ = game_.Bonuses() > 0 && !game_.CanDeal();
  } else {
    const int pile = TopCardPileAt(p);
    if (pile >= 0) game_.Discard(pile);
  }
  SyncGameEnd();
}

void Session::HandleDrop(int from, Point p) {
  for (int to = 0; to < kPileCount; ++to) {
    if (to != from && PileDropZone(to).Contains(p)) {
      game_.Move(from, to);
      break;
    }
  }
  SyncGameEnd();
}

void Session::StartNextGame() {
  ++gameIndex_;
  game_ = Game(config_.firstSeed + static_cast<uint64_t>(gameIndex_));
  counted_ = false;
  bonusArmed_ = false;
}

void Session::LeaveEndOfGame() {
  ++transitions_;
  StartNextGame();
  if (config_.overlayEvery > 0 && transitions_ % config_.overlayEvery == 0) {
    overlayButton_ = config_.overlayButtons[static_cast<std::size_t>(overlaysShown_) %
                                            config_.overlayButtons.size()];
    ++overlaysShown_;
    screen_ = Screen::kSiteOverlay;
  } else {
    screen_ = Screen::kGame;
  }
}

}  // namespace morvane::practice
