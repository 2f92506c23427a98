#include <gtest/gtest.h>

#include <set>
#include <string>

#include "practice/deck.h"
#include "practice/game.h"
#include "practice/random.h"

namespace morvane::practice {
namespace {

std::string Cards(const std::vector<PlayingCard>& cards, std::size_t count) {
  std::string out;
  for (std::size_t i = 0; i < count && i < cards.size(); ++i) {
    out += RankChar(cards[i].rank);
    out += SuitChar(cards[i].suit);
    if (cards[i].marked) out += '*';
    out += ' ';
  }
  return out;
}

std::string MarkedAces(const std::vector<PlayingCard>& cards) {
  std::string out;
  for (const PlayingCard& card : cards) {
    if (card.rank == kAceRank && card.marked) out += SuitChar(card.suit);
  }
  return out;
}

TEST(PracticeRandom, SequenceIsFixedForASeed) {
  // Golden values: the generator must give these on every compiler and platform.
  Random random(1);
  EXPECT_EQ(random.Next(), 0xb3f2af6d0fc710c5ull);
  EXPECT_EQ(random.Next(), 0x853b559647364ceaull);
}

TEST(PracticeRandom, BelowStaysInRangeAndReachesEveryValue) {
  Random random(99);
  std::set<uint64_t> seen;
  for (int i = 0; i < 2000; ++i) {
    const uint64_t value = random.Below(7);
    ASSERT_LT(value, 7u);
    seen.insert(value);
  }
  EXPECT_EQ(seen.size(), 7u);
  EXPECT_EQ(random.Below(0), 0u);
  EXPECT_EQ(random.Below(1), 0u);
}

TEST(PracticeDeal, GoldenDealsForSeeds) {
  // The first cards dealt and the marked Aces: these pin the deal of a seed on every build.
  struct Case {
    uint64_t seed;
    const char* firstCards;
    const char* marked;
  } const cases[] = {
      {0, "3H KH 3S AH JD KS 5D 9S ", "D"},
      {1, "AC* 8S QS 7H 6S QD 3D 7S ", "CSH"},
      {7, "QD 2C KS 3H 9D 4C QH QC ", "DC"},
      {123456789, "8D JH KC 4H 9D 4C JC 3H ", "HD"},
  };
  for (const Case& c : cases) {
    const std::vector<PlayingCard> deal = MakeDeal(c.seed);
    EXPECT_EQ(Cards(deal, 8), c.firstCards) << "seed " << c.seed;
    EXPECT_EQ(MarkedAces(deal), c.marked) << "seed " << c.seed;
  }
}

TEST(PracticeDeal, EveryDealIsAFullDeckAndSeedsDiffer) {
  std::set<std::string> firstCards;
  for (uint64_t seed = 0; seed < 50; ++seed) {
    const std::vector<PlayingCard> deal = MakeDeal(seed);
    ASSERT_EQ(deal.size(), 52u);
    std::set<std::pair<int, int>> distinct;
    for (const PlayingCard& card : deal) {
      distinct.insert({card.rank, static_cast<int>(card.suit)});
      if (card.rank != kAceRank) {
        EXPECT_FALSE(card.marked);
      }
    }
    EXPECT_EQ(distinct.size(), 52u);
    EXPECT_EQ(Cards(MakeDeal(seed), 52), Cards(deal, 52)) << "same seed, same deal";
    firstCards.insert(Cards(deal, 8));
  }
  EXPECT_GT(firstCards.size(), 45u);
}

TEST(PracticeDeal, GameStartsWithOneCardPerPileInDealOrder) {
  const std::vector<PlayingCard> deal = MakeDeal(5);
  const Game game(5);
  EXPECT_EQ(game.StockLeft(), 48);
  for (int pile = 0; pile < kPileCount; ++pile) {
    ASSERT_EQ(game.PileAt(pile).size(), 1u);
    EXPECT_EQ(game.PileAt(pile)[0], deal[static_cast<std::size_t>(pile)]);
  }
}

}  // namespace
}  // namespace morvane::practice
