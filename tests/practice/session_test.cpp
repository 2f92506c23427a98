#include <gtest/gtest.h>

#include "practice/autoplay_policy.h"
#include "practice/layout.h"
#include "practice/session.h"

namespace morvane::practice {
namespace {

PlayingCard C(int rank, Suit suit, bool marked = false) {
  return {rank, suit, marked};
}
constexpr int A = kAceRank;

Point TopCard(const Session& s, int pile) {
  const int32_t n = static_cast<int32_t>(s.CurrentGame().PileAt(pile).size());
  return CardPressPoint(pile, n - 1, n);
}

Session OnGame(uint64_t seed = 3) {
  SessionConfig config;
  config.firstSeed = seed;
  config.startOnSitePage = false;
  return Session(config);
}

void SetPosition(Session& s, std::array<CardPile, kPileCount> piles, int bonuses = 0,
                 std::vector<PlayingCard> stock = {}) {
  s.MutableGame() = Game(std::move(piles), std::move(stock), bonuses);
}

// Plays the current game to its end with the seeded policy.
void PlayOut(Session& s) {
  Random random(11);
  while (PlayOneStep(s, random)) {
  }
  ASSERT_TRUE(s.GameEnded());
}

void WinCurrentGame(Session& s) {
  SetPosition(s, {CardPile{C(A, Suit::kSpades)}, CardPile{C(A, Suit::kHearts)},
                  CardPile{C(A, Suit::kClubs)}, CardPile{C(A, Suit::kDiamonds)}});
  s.SyncGameEnd();
}

TEST(PracticeSession, SitePageLeadsToTheFirstGame) {
  Session s;
  EXPECT_EQ(s.CurrentScreen(), Screen::kSitePage);
  s.Click({10, 300});
  EXPECT_EQ(s.CurrentScreen(), Screen::kSitePage);
  s.Click(kLobbyPlayButton.Centre());
  EXPECT_EQ(s.CurrentScreen(), Screen::kGame);
  EXPECT_EQ(s.CurrentGame().Seed(), 1u);
  EXPECT_EQ(s.GameNumber(), 1);
}

TEST(PracticeSession, ClickDiscardsAndDragMovesWithAFourPixelThreshold) {
  for (int offset : {0, 4, 5}) {
    Session s = OnGame();
    SetPosition(s, {CardPile{C(3, Suit::kHearts), C(5, Suit::kHearts)},
                    CardPile{C(9, Suit::kHearts)},
                    {},
                    {}});
    const Point p = TopCard(s, 0);
    s.PointerDown(p);
    s.PointerMove({p.x + offset, p.y});
    s.PointerUp({p.x + offset, p.y});
    if (offset <= kDragThreshold) {
      EXPECT_EQ(s.CurrentGame().PileAt(0).size(), 1u) << "a click discards, offset " << offset;
    } else {
      EXPECT_EQ(s.CurrentGame().PileAt(0).size(), 2u)
          << "a short drag onto its own pile does nothing";
    }
  }
}

TEST(PracticeSession, DragsMoveCardsOnlyWhereTheRulesAllow) {
  Session s = OnGame();
  SetPosition(s, {CardPile{C(3, Suit::kHearts), C(7, Suit::kSpades)},
                  CardPile{C(9, Suit::kDiamonds)},
                  {},
                  CardPile{C(2, Suit::kClubs), C(A, Suit::kClubs, true)}});
  // A plain card onto a card: nothing, and no discard either.
  s.PointerDown(TopCard(s, 0));
  s.PointerUp(TopCard(s, 1));
  EXPECT_EQ(s.CurrentGame().PileAt(0).size(), 2u);
  EXPECT_EQ(s.CurrentGame().PileAt(1).size(), 1u);
  // Into the empty pile, dropped on its slot point.
  s.PointerDown(TopCard(s, 0));
  s.PointerMove({300, 300});
  s.PointerUp({kAnchorX + 193, kAnchorY + 36});
  EXPECT_EQ(s.CurrentGame().PileAt(2).size(), 1u);
  EXPECT_EQ(s.CurrentGame().PileAt(0).size(), 1u);
  // The marked Ace onto a card, dropped on that card's press point.
  s.PointerDown(TopCard(s, 3));
  s.PointerUp(TopCard(s, 1));
  ASSERT_EQ(s.CurrentGame().PileAt(1).size(), 2u);
  EXPECT_FALSE(s.CurrentGame().PileAt(1).back().marked);
  EXPECT_EQ(s.CurrentGame().Bonuses(), 0);
}

TEST(PracticeSession, EveryPileSlotPointTakesADroppedCard) {
  // The points at which the reader drops a card into an empty pile.
  const Point slots[kPileCount] = {{kAnchorX + 13, kAnchorY + 31},
                                   {kAnchorX + 105, kAnchorY + 36},
                                   {kAnchorX + 193, kAnchorY + 36},
                                   {kAnchorX + 281, kAnchorY + 37}};
  for (int empty = 0; empty < kPileCount; ++empty) {
    Session s = OnGame();
    std::array<CardPile, kPileCount> piles;
    for (int p = 0; p < kPileCount; ++p) {
      if (p != empty)
        piles[static_cast<std::size_t>(p)] = {C(3 + p, Suit::kSpades), C(8 + p, Suit::kHearts)};
    }
    SetPosition(s, piles);
    const int from = (empty + 1) % kPileCount;
    s.PointerDown(TopCard(s, from));
    s.PointerUp(slots[empty]);
    EXPECT_EQ(s.CurrentGame().PileAt(empty).size(), 1u) << "slot of pile " << empty;
    EXPECT_EQ(s.CurrentGame().PileAt(from).size(), 1u) << "slot of pile " << empty;
  }
}

TEST(PracticeSession, ABonusIsTakenUpByClickAndSpentOnTheNextCardClicked) {
  Session s = OnGame();
  SetPosition(s,
              {CardPile{C(9, Suit::kHearts)},
               CardPile{C(A, Suit::kSpades)},
               CardPile{C(4, Suit::kClubs)},
               {}},
              2);
  s.Click({kAnchorX + 402, kAnchorY + 141});  // the bonus point
  EXPECT_TRUE(s.BonusArmed());
  s.Click(TopCard(s, 1));  // an Ace: refused, and the bonus is put back
  EXPECT_FALSE(s.BonusArmed());
  EXPECT_EQ(s.CurrentGame().PileAt(1).size(), 1u);
  EXPECT_EQ(s.CurrentGame().Bonuses(), 2);
  s.Click(kBonusSpots[2].Centre());
  s.Click(TopCard(s, 0));
  EXPECT_TRUE(s.CurrentGame().PileAt(0).empty());
  EXPECT_EQ(s.CurrentGame().Bonuses(), 1);

  // With the stock not used up, the bonus cannot be taken up.
  SetPosition(s, {CardPile{C(9, Suit::kHearts)}, {}, {}, {}}, 2,
              {C(2, Suit::kSpades), C(3, Suit::kSpades), C(4, Suit::kSpades), C(5, Suit::kSpades)});
  s.Click(kBonusSpots[0].Centre());
  EXPECT_FALSE(s.BonusArmed());
}

TEST(PracticeSession, TheWholeDealRegionDeals) {
  const InclusiveRect& r = kDealRegion;
  for (Point p : {Point{r.left, r.top}, Point{r.right, r.bottom}, Point{r.left, r.bottom}}) {
    Session s = OnGame();
    s.Click(p);
    EXPECT_EQ(s.CurrentGame().StockLeft(), 44) << p.x << "," << p.y;
  }
  Session s = OnGame();
  s.Click({r.left - 1, r.top});
  EXPECT_EQ(s.CurrentGame().StockLeft(), 48);
}

TEST(PracticeSession, EndOfGameFlowWithOverlaysAndCounts) {
  SessionConfig config;
  config.firstSeed = 40;
  config.startOnSitePage = false;
  config.overlayEvery = 2;
  config.overlayButtons = {OverlayButton::kContinue, OverlayButton::kBackToGame};
  Session s(config);

  // Game 1, lost: band and control 3, then control 5.
  PlayOut(s);
  const bool firstWon = s.LastGameWon();
  EXPECT_EQ(s.GamesPlayed(), 1);
  s.Click(TopCard(s, 0));
  EXPECT_EQ(s.CurrentScreen(), Screen::kGame) << "only control 3 leaves an ended game";
  s.Click({kControl3Region.right, kControl3Region.top});
  ASSERT_EQ(s.CurrentScreen(), Screen::kEndOfGame);
  s.Click((firstWon ? kControl5Region : kControl4Region).Centre());
  EXPECT_EQ(s.CurrentScreen(), Screen::kEndOfGame) << "the other end control is not showing";
  const InclusiveRect& leave = firstWon ? kControl4Region : kControl5Region;
  s.Click({leave.left, leave.bottom});
  EXPECT_EQ(s.CurrentScreen(), Screen::kGame) << "no overlay after the first game";
  EXPECT_EQ(s.CurrentGame().Seed(), 41u);
  EXPECT_EQ(s.GameNumber(), 2);

  // Game 2, won: control 4 leads to the first overlay, with CONTINUE.
  WinCurrentGame(s);
  EXPECT_EQ(s.GamesPlayed(), 2);
  EXPECT_EQ(s.GamesWon(), firstWon ? 2 : 1);
  s.SyncGameEnd();
  EXPECT_EQ(s.GamesPlayed(), 2) << "an ended game is counted once";
  s.Click(kControl3Region.Centre());
  s.Click({kControl4Region.right, kControl4Region.top});
  ASSERT_EQ(s.CurrentScreen(), Screen::kSiteOverlay);
  EXPECT_EQ(s.CurrentOverlayButton(), OverlayButton::kContinue);
  s.Click(kOverlayGameButton.Centre());
  EXPECT_EQ(s.CurrentScreen(), Screen::kSiteOverlay) << "that button is not showing";
  s.Click(kOverlayContinueButton.Centre());
  EXPECT_EQ(s.CurrentScreen(), Screen::kGame);
  EXPECT_EQ(s.CurrentGame().Seed(), 42u);
  EXPECT_EQ(s.CurrentGame().StockLeft(), 48) << "a fresh deal";

  // Games 3 and 4: the second overlay shows BACK TO GAME.
  for (int game = 3; game <= 4; ++game) {
    WinCurrentGame(s);
    s.Click(kControl3Region.Centre());
    s.Click(kControl4Region.Centre());
  }
  ASSERT_EQ(s.CurrentScreen(), Screen::kSiteOverlay);
  EXPECT_EQ(s.CurrentOverlayButton(), OverlayButton::kBackToGame);
  s.Click({kOverlayGameButton.left, kOverlayGameButton.bottom});
  EXPECT_EQ(s.CurrentScreen(), Screen::kGame);
  EXPECT_EQ(s.GamesPlayed(), 4);
  EXPECT_EQ(s.GamesWon(), firstWon ? 4 : 3);
}

TEST(PracticeSession, PolicyGamesEndAndAreCounted) {
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    Session s = OnGame(seed);
    Random random(seed);
    int steps = 0;
    while (PlayOneStep(s, random)) ASSERT_LT(++steps, 500);
    EXPECT_TRUE(s.CurrentGame().IsOver());
    EXPECT_EQ(s.GamesPlayed(), 1);
    EXPECT_EQ(s.GamesWon(), s.CurrentGame().IsWon() ? 1 : 0);
  }
}

}  // namespace
}  // namespace morvane::practice
