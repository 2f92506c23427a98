// The strong engine's choice of where to deal the last cards from: every order of those cards is
// weighed exactly there, so weighing more of the reachable positions can only find a position
// that wins on more of the orders.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <vector>

#include "engine/strong/planner.h"
#include "engine/strong/position.h"
#include "engine/strong/strong_player.h"
#include "practice/game.h"
#include "tests/engine/practice_reading.h"

namespace morvane {
namespace {

using testing::FullPosition;
using testing::PlayInGame;
using testing::ReadingOf;

// Orders of the last cards (every marking of their Aces too) on which `position` is won once they
// are dealt onto it: the exact value of dealing from it, as a player who watched the game sees it.
int WinningLastDeals(const strong::Position& position, const std::vector<strong::CardCode>& cards) {
  std::vector<int> aces;
  for (std::size_t i = 0; i < cards.size(); ++i) {
    if (strong::RankOf(cards[i]) == strong::kAceRank) aces.push_back(static_cast<int>(i));
  }
  strong::EndgameSolver solver;
  int won = 0;
  for (unsigned marks = 0; marks < (1u << aces.size()); ++marks) {
    std::vector<strong::CardCode> order = cards;
    for (std::size_t a = 0; a < aces.size(); ++a) {
      if ((marks >> a) & 1u) order[static_cast<std::size_t>(aces[a])] |= strong::kMarkedBit;
    }
    std::sort(order.begin(), order.end());
    do {
      strong::Position dealt = position;
      strong::DealFrom(dealt, order.data());
      won += solver.Value(dealt, nullptr, UINT64_MAX) == 0 ? 1 : 0;
    } while (std::next_permutation(order.begin(), order.end()));
  }
  return won;
}

// Plays `player`'s answers on `game` until it deals; the position it deals from. `lastCards`: the
// cards left in the stock, as the player knows them.
strong::Position DealPosition(strong::StrongPlayer& player, practice::Game game,
                              std::vector<strong::CardCode>& lastCards) {
  const std::atomic<uint8_t> noAbort{0};
  while (true) {
    player.Observe(ReadingOf(game));
    if (lastCards.empty()) lastCards = player.Memory().UnseenCards();
    const strong::StrongDecision decision = player.Decide(&noAbort);
    EXPECT_FALSE(decision.none);
    if (decision.none || decision.move.kind == strong::MoveKind::kDeal) return FullPosition(game);
    EXPECT_TRUE(PlayInGame(game, decision.move));
  }
}

// Weighing more positions before the last deal (more of them, or more arrangements of the same
// cards) never deals from a position that wins on fewer orders, and on some boards on more.
TEST(StrongLastDeal, WeighingMorePositionsNeverDealsFromAWorseOne) {
  struct Widening {
    int candidates;    // the narrow player's, one arrangement of each group's cards
    bool oftenBetter;  // the wide player deals from a better position on some of these boards
  };
  // More arrangements of one group's cards matter on few boards (3 of 400 seen): the test then
  // asks only that they never do worse.
  for (const Widening widening : {Widening{2, true}, Widening{1000, false}}) {
    strong::StrongSettings narrow;
    narrow.samples = 6;
    narrow.lateSamples = 6;
    narrow.lastDealCandidates = widening.candidates;
    narrow.lastDealArrangements = 1;
    narrow.playoutNodes = UINT64_MAX;  // every solve is exact
    narrow.decisionNodes = UINT64_MAX;
    strong::StrongSettings wide = narrow;
    wide.lastDealCandidates = 1000;
    wide.lastDealArrangements = 64;
    const std::atomic<uint8_t> noAbort{0};
    int boards = 0;
    int better = 0;
    for (uint64_t seed = 960; seed < 1000; ++seed) {
      strong::StrongPlayer narrowPlayer(narrow);
      strong::StrongPlayer widePlayer(wide);
      practice::Game game(seed);
      // Both watch the same game, played by the narrow player, up to the last deal's decision.
      while (!game.IsOver() && game.StockLeft() > strong::kPiles) {
        narrowPlayer.Observe(ReadingOf(game));
        widePlayer.Observe(ReadingOf(game));
        const strong::StrongDecision decision = narrowPlayer.Decide(&noAbort);
        ASSERT_FALSE(decision.none);
        ASSERT_TRUE(PlayInGame(game, decision.move)) << "seed " << seed;
      }
      if (game.StockLeft() != strong::kPiles) continue;
      std::vector<strong::CardCode> lastCards;
      const strong::Position narrowDeal = DealPosition(narrowPlayer, game, lastCards);
      const strong::Position wideDeal = DealPosition(widePlayer, game, lastCards);
      ASSERT_EQ(lastCards.size(), static_cast<std::size_t>(strong::kPiles));
      const int narrowWins = WinningLastDeals(narrowDeal, lastCards);
      const int wideWins = WinningLastDeals(wideDeal, lastCards);
      EXPECT_GE(wideWins, narrowWins) << "seed " << seed << ", narrow " << widening.candidates;
      better += wideWins > narrowWins ? 1 : 0;
      ++boards;
    }
    EXPECT_GT(boards, 30) << widening.candidates;
    if (widening.oftenBetter) {
      EXPECT_GT(better, 0) << widening.candidates;
    }
  }
}

}  // namespace
}  // namespace morvane
