#include "tools/make-pictures/practice_pages.h"

#include <utility>
#include <vector>

#include "practice/autoplay_policy.h"
#include "practice/layout.h"
#include "practice/random.h"

namespace morvane::pictures {

using practice::CardPile;
using practice::Game;
using practice::PlayingCard;
using practice::Session;
using practice::SessionConfig;
using practice::Suit;

namespace {

PlayingCard Card(int rank, Suit suit) {
  return {rank, suit, false};
}

}  // namespace

Session RunningGame(uint64_t seed, int steps) {
  SessionConfig config;
  config.firstSeed = seed;
  config.startOnSitePage = false;
  Session session(config);
  practice::Random policy(seed * 7 + 1);
  for (int i = 0; i < steps && practice::PlayOneStep(session, policy); ++i) {
  }
  return session;
}

Session GamePosition(std::array<CardPile, practice::kPileCount> piles, int bonuses,
                     int stockCards) {
  Session session = RunningGame(1, 0);
  std::vector<PlayingCard> stock;
  for (int i = 0; i < stockCards; ++i) stock.push_back(Card(2 + i % 13, Suit::kClubs));
  session.MutableGame() = Game(std::move(piles), std::move(stock), bonuses);
  session.SyncGameEnd();
  return session;
}

Session EndedGame(bool won) {
  if (won) {
    return GamePosition({CardPile{Card(practice::kAceRank, Suit::kSpades)},
                         CardPile{Card(practice::kAceRank, Suit::kHearts)},
                         CardPile{Card(practice::kAceRank, Suit::kClubs)},
                         CardPile{Card(practice::kAceRank, Suit::kDiamonds)}});
  }
  return GamePosition({CardPile{Card(5, Suit::kHearts), Card(9, Suit::kDiamonds)},
                       CardPile{Card(9, Suit::kSpades)}, CardPile{Card(2, Suit::kClubs)},
                       CardPile{Card(practice::kAceRank, Suit::kHearts)}});
}

Session EndOfGameScreen(bool won) {
  Session session = EndedGame(won);
  session.Click(practice::kControl3Region.Centre());
  return session;
}

Session SitePage() {
  return Session();
}

Session SiteOverlay(practice::OverlayButton button) {
  SessionConfig config;
  config.startOnSitePage = false;
  config.overlayEvery = 1;
  config.overlayButtons = {button};
  Session session(config);
  session.MutableGame() = EndedGame(false).CurrentGame();
  session.SyncGameEnd();
  session.Click(practice::kControl3Region.Centre());
  session.Click(practice::kControl5Region.Centre());
  return session;
}

}  // namespace morvane::pictures
