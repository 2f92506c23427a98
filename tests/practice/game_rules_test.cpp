#include <gtest/gtest.h>

#include "practice/game.h"

namespace morvane::practice {
namespace {

PlayingCard C(int rank, Suit suit, bool marked = false) {
  return {rank, suit, marked};
}
constexpr Suit S = Suit::kSpades;
constexpr Suit H = Suit::kHearts;
constexpr Suit D = Suit::kDiamonds;
constexpr Suit K = Suit::kClubs;
constexpr int A = kAceRank;

Game Position(std::array<CardPile, kPileCount> piles, int bonuses = 0,
              std::vector<PlayingCard> stock = {}) {
  return Game(std::move(piles), std::move(stock), bonuses);
}

TEST(PracticeRules, DiscardNeedsAHigherTopCardOfTheSameSuitElsewhere) {
  Game game =
      Position({CardPile{C(5, H)}, CardPile{C(9, H)}, CardPile{C(12, S)}, CardPile{C(A, S)}});
  EXPECT_FALSE(game.Discard(1)) << "9H: no higher heart on top";
  EXPECT_FALSE(game.Discard(3)) << "an Ace is never discarded";
  EXPECT_FALSE(game.Discard(7)) << "no such pile";
  EXPECT_TRUE(game.Discard(2)) << "QS under AS";
  EXPECT_TRUE(game.PileAt(2).empty());
  EXPECT_TRUE(game.Discard(0));
  EXPECT_FALSE(game.Discard(0)) << "empty pile";
}

TEST(PracticeRules, OnlyTopCardsCount) {
  // The KH lies under the 2C: it does not make the 5H discardable.
  Game game = Position({CardPile{C(5, H)}, CardPile{C(13, H), C(2, K)}, {}, {}});
  EXPECT_FALSE(game.CanDiscard(0));
}

TEST(PracticeRules, MovesIntoEmptyPilesAndMarkedAces) {
  struct Case {
    const char* name;
    std::array<CardPile, kPileCount> piles;
    int bonuses;
    int from;
    int to;
    bool legal;
    int bonusesAfter;
  } const cases[] = {
      {"two or more into empty",
       {CardPile{C(3, H), C(7, S)}, {}, CardPile{C(2, D)}, CardPile{C(4, D)}},
       0,
       0,
       1,
       true,
       0},
      {"single card into empty",
       {CardPile{C(7, S)}, {}, CardPile{C(2, D)}, CardPile{C(4, D)}},
       0,
       0,
       1,
       false,
       0},
      {"plain card onto a card",
       {CardPile{C(3, H), C(7, S)}, CardPile{C(9, D)}, {}, {}},
       0,
       0,
       1,
       false,
       0},
      {"onto itself", {CardPile{C(3, H), C(A, S, true)}, {}, {}, {}}, 0, 0, 0, false, 0},
      {"marked Ace onto a card",
       {CardPile{C(3, H), C(A, S, true)}, CardPile{C(9, D)}, {}, {}},
       1,
       0,
       1,
       true,
       1},
      {"marked Ace from three into empty earns",
       {CardPile{C(3, H), C(4, H), C(A, S, true)}, CardPile{C(9, D)}, {}, {}},
       1,
       0,
       2,
       true,
       2},
      {"marked single Ace into empty earns nothing",
       {CardPile{C(A, S, true)}, CardPile{C(9, D)}, {}, {}},
       0,
       0,
       3,
       true,
       0},
      {"bonuses stop at three",
       {CardPile{C(3, H), C(A, D, true)}, {}, CardPile{C(9, D)}, CardPile{C(5, S)}},
       3,
       0,
       1,
       true,
       3},
      {"plain Ace into empty earns nothing",
       {CardPile{C(3, H), C(A, D)}, {}, CardPile{C(9, D)}, CardPile{C(5, S)}},
       0,
       0,
       1,
       true,
       0},
  };
  for (const Case& c : cases) {
    Game game = Position(c.piles, c.bonuses);
    const CardPile fromBefore = game.PileAt(c.from);
    const CardPile toBefore = game.PileAt(c.to);
    EXPECT_EQ(game.Move(c.from, c.to), c.legal) << c.name;
    EXPECT_EQ(game.Bonuses(), c.bonusesAfter) << c.name;
    if (c.legal) {
      EXPECT_EQ(game.PileAt(c.from).size() + 1, fromBefore.size()) << c.name;
      ASSERT_EQ(game.PileAt(c.to).size(), toBefore.size() + 1) << c.name;
      PlayingCard moved = fromBefore.back();
      moved.marked = false;
      EXPECT_EQ(game.PileAt(c.to).back(), moved) << c.name << ": the moved card loses its marker";
    } else {
      EXPECT_EQ(game.PileAt(c.from), fromBefore) << c.name;
      EXPECT_EQ(game.PileAt(c.to), toBefore) << c.name;
    }
  }
}

TEST(PracticeRules, BonusRemovalOnlyOnceTheStockIsUsedUpAndNeverOnAces) {
  const std::vector<PlayingCard> stock = {C(2, S), C(3, S), C(4, S), C(5, S)};
  Game dealing = Position({CardPile{C(9, H)}, CardPile{C(A, S)}, {}, {}}, 2, stock);
  EXPECT_FALSE(dealing.RemoveWithBonus(0)) << "stock not used up";

  Game game = Position({CardPile{C(9, H)}, CardPile{C(A, S)}, {}, {}}, 1);
  EXPECT_FALSE(game.RemoveWithBonus(1)) << "Ace";
  EXPECT_FALSE(game.RemoveWithBonus(2)) << "empty pile";
  EXPECT_TRUE(game.RemoveWithBonus(0));
  EXPECT_EQ(game.Bonuses(), 0);
  EXPECT_TRUE(game.PileAt(0).empty());

  Game none = Position({CardPile{C(9, H)}, {}, {}, {}}, 0);
  EXPECT_FALSE(none.RemoveWithBonus(0)) << "no bonus held";
}

TEST(PracticeRules, DealPutsOneCardOnEachPileWhileTheStockLasts) {
  const std::vector<PlayingCard> stock = {C(2, S), C(3, S), C(4, S), C(5, S)};
  Game game = Position({CardPile{C(9, H)}, {}, {}, {}}, 0, stock);
  EXPECT_TRUE(game.CanDeal());
  EXPECT_TRUE(game.Deal());
  EXPECT_EQ(game.PileAt(0).back(), C(2, S));
  EXPECT_EQ(game.PileAt(3).back(), C(5, S));
  EXPECT_EQ(game.StockLeft(), 0);
  EXPECT_FALSE(game.CanDeal());
  EXPECT_FALSE(game.Deal());
  EXPECT_EQ(game.PileAt(0).size(), 2u);
}

TEST(PracticeRules, WonWhenTheFourAcesAloneRemain) {
  Game won =
      Position({CardPile{C(A, S)}, CardPile{C(A, H)}, CardPile{C(A, D, true)}, CardPile{C(A, K)}});
  EXPECT_TRUE(won.IsWon());
  EXPECT_TRUE(won.IsOver());

  const std::vector<PlayingCard> stock = {C(2, S), C(3, S), C(4, S), C(5, S)};
  Game stockLeft = Position(
      {CardPile{C(A, S)}, CardPile{C(A, H)}, CardPile{C(A, D)}, CardPile{C(A, K)}}, 0, stock);
  EXPECT_FALSE(stockLeft.IsWon()) << "the stock still holds cards";
  EXPECT_FALSE(stockLeft.IsOver());

  Game twoOnOnePile =
      Position({CardPile{C(A, S), C(A, H)}, CardPile{C(A, D)}, CardPile{C(A, K)}, {}});
  EXPECT_FALSE(twoOnOnePile.IsWon());
  EXPECT_FALSE(twoOnOnePile.IsOver()) << "the top Ace can still move into the empty pile";
}

TEST(PracticeRules, LostWhenNoMoveIsLeftAndTheStockIsEmpty) {
  Game lost =
      Position({CardPile{C(5, H)}, CardPile{C(9, S)}, CardPile{C(2, D)}, CardPile{C(A, K)}});
  EXPECT_FALSE(lost.HasMove());
  EXPECT_TRUE(lost.IsOver());
  EXPECT_FALSE(lost.IsWon());

  Game bonusLeft =
      Position({CardPile{C(5, H)}, CardPile{C(9, S)}, CardPile{C(2, D)}, CardPile{C(A, K)}}, 1);
  EXPECT_TRUE(bonusLeft.HasMove()) << "a bonus can still remove a card";
  EXPECT_FALSE(bonusLeft.IsOver());

  Game markedLeft =
      Position({CardPile{C(5, H)}, CardPile{C(9, S)}, CardPile{C(2, D)}, CardPile{C(A, K, true)}});
  EXPECT_FALSE(markedLeft.IsOver()) << "a marked Ace can still move";
}

}  // namespace
}  // namespace morvane::practice
