// The rendered page against what the screen reader relies on: anchor pictures found where they
// belong and nowhere else, every card of every pile found by the reader's walk with its rank, suit
// and marker, the bonus spots, the band, and the controls inside their regions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "practice/autoplay_policy.h"
#include "practice/card_painter.h"
#include "practice/expected_reading.h"
#include "practice/layout.h"
#include "practice/page_renderer.h"
#include "practice/pixel_font.h"
#include "practice/rank_glyphs.h"
#include "practice/suit_shapes.h"
#include "render_probe.h"

namespace morvane::practice {
namespace {

using testing::CountColor;
using testing::Cut;
using testing::FindTemplate;
using testing::Picture;

constexpr int32_t X = kAnchorX;
constexpr int32_t Y = kAnchorY;
constexpr Point kAnchor = {X, Y};
constexpr Point kNone = {-1, -1};
constexpr InclusiveRect kWholePage = {0, 0, kPageWidth - 1, kPageHeight - 1};

PlayingCard C(int rank, Suit suit, bool marked = false) {
  return {rank, suit, marked};
}
Session GameAfter(uint64_t seed, int steps) {
  SessionConfig config;
  config.firstSeed = seed;
  config.startOnSitePage = false;
  Session s(config);
  Random random(seed * 7 + 1);
  for (int i = 0; i < steps && PlayOneStep(s, random); ++i) {
  }
  return s;
}

Session Position(std::array<CardPile, kPileCount> piles, int bonuses = 0, int stockCards = 0) {
  Session s = GameAfter(1, 0);
  std::vector<PlayingCard> stock;
  for (int i = 0; i < stockCards; ++i) stock.push_back(C(2 + i % 13, Suit::kClubs));
  s.MutableGame() = Game(std::move(piles), std::move(stock), bonuses);
  s.SyncGameEnd();
  return s;
}

Session Ended(bool won) {
  if (won) {
    return Position({CardPile{C(kAceRank, Suit::kSpades)}, CardPile{C(kAceRank, Suit::kHearts)},
                     CardPile{C(kAceRank, Suit::kClubs)}, CardPile{C(kAceRank, Suit::kDiamonds)}});
  }
  return Position({CardPile{C(5, Suit::kHearts), C(9, Suit::kDiamonds)},
                   CardPile{C(9, Suit::kSpades)}, CardPile{C(2, Suit::kClubs)},
                   CardPile{C(kAceRank, Suit::kHearts)}});
}

Session EndScreen(bool won) {
  Session s = Ended(won);
  s.Click(kControl3Region.Centre());
  return s;
}

Session Overlay(OverlayButton button) {
  SessionConfig config;
  config.startOnSitePage = false;
  config.overlayEvery = 1;
  config.overlayButtons = {button};
  Session s(config);
  s.MutableGame() = Ended(false).CurrentGame();
  s.SyncGameEnd();
  s.Click(kControl3Region.Centre());
  s.Click(kControl5Region.Centre());
  return s;
}

struct NamedPage {
  std::string name;
  Screen screen;
  Framebuffer page;
};

std::vector<NamedPage> AllKindsOfPages() {
  std::vector<NamedPage> pages;
  auto add = [&](const std::string& name, const Session& s) {
    pages.push_back({name, s.CurrentScreen(), RenderPage(s)});
  };
  add("site page", Session());
  for (uint64_t seed : {1, 2, 3})
    add("game " + std::to_string(seed), GameAfter(seed, 10 * static_cast<int>(seed)));
  add("ended lost", Ended(false));
  add("ended won", Ended(true));
  add("end screen lost", EndScreen(false));
  add("end screen won", EndScreen(true));
  add("overlay continue", Overlay(OverlayButton::kContinue));
  add("overlay continue game", Overlay(OverlayButton::kContinueGame));
  add("overlay back to game", Overlay(OverlayButton::kBackToGame));
  return pages;
}

class PracticePage : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { pages_ = new std::vector<NamedPage>(AllKindsOfPages()); }
  static void TearDownTestSuite() {
    delete pages_;
    pages_ = nullptr;
  }
  static const std::vector<NamedPage>& Pages() { return *pages_; }
  static const Framebuffer& Page(const std::string& name) {
    for (const NamedPage& p : *pages_) {
      if (p.name == name) return p.page;
    }
    throw std::runtime_error("no page " + name);
  }

 private:
  static std::vector<NamedPage>* pages_;
};
std::vector<NamedPage>* PracticePage::pages_ = nullptr;

TEST_F(PracticePage, BoardAnchorsAreFoundOnlyOnTheirScreens) {
  const Picture anchor = Cut(Page("game 1"), {X - 7, Y - 4, X + 7, Y + 4});
  const Picture dimmed = Cut(Page("end screen lost"), {X - 9, Y - 4, X + 9, Y + 3});
  // What the pictures hold: the rim's light-brown edge on the left, felt on the right.
  EXPECT_EQ(anchor.At(0, 4), kRimLip);
  EXPECT_EQ(anchor.At(14, 0), kFelt);
  EXPECT_EQ(dimmed.At(18, 0), MakeColor(34, 57, 41));
  for (const NamedPage& p : Pages()) {
    const bool game = p.screen == Screen::kGame;
    const bool end = p.screen == Screen::kEndOfGame;
    EXPECT_EQ(FindTemplate(p.page, kWholePage, anchor, 25), game ? kAnchor : kNone) << p.name;
    EXPECT_EQ(FindTemplate(p.page, kWholePage, dimmed, 25), end ? kAnchor : kNone) << p.name;
  }
}

TEST_F(PracticePage, HomeIconShowsNearTheRightEdgeExceptUnderTheOverlay) {
  const Picture icon = Cut(Page("site page"), kHomeIconRect);
  ASSERT_EQ(icon.width, 23);
  EXPECT_EQ(icon.At(0, 0), kSlate);
  EXPECT_EQ(icon.At(11, 12), MakeColor(255, 255, 255));
  const InclusiveRect strip = {kPageWidth - 60, 70, kPageWidth - 1, 375};
  const int allowance = 23 * 23 * 15 / 100;
  for (const NamedPage& p : Pages()) {
    const bool overlay = p.screen == Screen::kSiteOverlay;
    // A fuzzy search may take the icon a pixel or two early, never far off.
    const Point found = FindTemplate(p.page, strip, icon, 45, allowance);
    if (overlay) {
      EXPECT_EQ(found, kNone) << p.name;
    } else {
      EXPECT_LE(std::abs(found.x - kHomeIconX), 3) << p.name;
      EXPECT_LE(std::abs(found.y - kHomeIconY), 3) << p.name;
    }
  }
}

// Every card of every pile as the reader's walk finds it.
void ExpectPilesRead(const Session& s, const std::string& name) {
  const Framebuffer page = RenderPage(s);
  const ExpectedRead expected = ExpectedReading(s);
  Picture edge{11, 3, {}};
  for (int i = 0; i < 11; ++i) edge.pixels.push_back(kCardEdgeGrey);
  for (int i = 0; i < 22; ++i) edge.pixels.push_back(kCardWhite);
  for (int pile = 0; pile < kPileCount; ++pile) {
    const std::vector<testing::ProbedCard> read = testing::WalkPile(page, pile, edge);
    const std::vector<SeenCard>& want = expected.piles[static_cast<std::size_t>(pile)];
    ASSERT_EQ(read.size(), want.size()) << name << " pile " << pile;
    const CardPile& cards = s.CurrentGame().PileAt(pile);
    for (std::size_t i = 0; i < read.size(); ++i) {
      const std::string where =
          name + " pile " + std::to_string(pile) + " card " + std::to_string(i);
      EXPECT_EQ(read[i].edgeCentre.x, X + 8 + kPileSpacing * pile) << where;
      EXPECT_EQ((Point{read[i].edgeCentre.x + 4, read[i].edgeCentre.y + 11}), want[i].press)
          << where;
      EXPECT_EQ(read[i].suit, want[i].suit) << where;
      EXPECT_EQ(read[i].marked, want[i].marked) << where;
      const PlayingCard& card = cards[i];
      EXPECT_EQ(read[i].redRank, IsRed(card.suit)) << where;
      // The first glyph is exactly the drawing (for a ten: the drawing of its 1).
      const char rank = RankChar(card.rank);
      RankDrawing drawing =
          RankDrawings(rank).at(static_cast<std::size_t>(DrawingIndex(rank, card.suit)));
      EXPECT_EQ(read[i].rankInk, testing::JoinRows(drawing)) << where << " rank " << rank;
    }
  }
}

TEST(PracticePiles, ReaderWalkFindsEveryCardThroughWholeGames) {
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    SessionConfig config;
    config.firstSeed = seed;
    config.startOnSitePage = false;
    Session s(config);
    Random random(seed);
    int step = 0;
    do {
      if (step % 3 == 0)
        ExpectPilesRead(s, "seed " + std::to_string(seed) + " step " + std::to_string(step));
      ++step;
    } while (PlayOneStep(s, random));
    ExpectPilesRead(s, "seed " + std::to_string(seed) + " ended");
  }
}

TEST(PracticePiles, LongPilesCloseUpAndStayReadable) {
  for (int length : {15, 16, 17}) {
    CardPile pile;
    for (int i = 0; i < length; ++i) {
      const Suit suit = static_cast<Suit>(i % 4);
      pile.push_back(C(2 + (i * 5) % 13, suit, i == length - 1 && (2 + (i * 5) % 13) == kAceRank));
    }
    pile.back() = C(kAceRank, Suit::kHearts, true);
    ExpectPilesRead(Position({pile, CardPile{C(10, Suit::kDiamonds)}, {}, pile}),
                    "length " + std::to_string(length));
  }
}

TEST(PracticePiles, RankBoxesHoldOnlyPaperAndInk) {
  const Session s = GameAfter(4, 30);
  const Framebuffer page = RenderPage(s);
  for (int pile = 0; pile < kPileCount; ++pile) {
    const CardPile& cards = s.CurrentGame().PileAt(pile);
    const int32_t n = static_cast<int32_t>(cards.size());
    for (int32_t i = 0; i < n; ++i) {
      const Point press = CardPressPoint(pile, i, n);
      const Color ink = IsRed(cards[static_cast<std::size_t>(i)].suit) ? MakeColor(204, 0, 0)
                                                                       : MakeColor(0, 0, 0);
      int inked = 0;
      for (int32_t y = press.y - 10; y <= press.y + 9; ++y) {
        for (int32_t x = press.x - 8; x <= press.x + 7; ++x) {
          const Color c = page.At(x, y);
          ASSERT_TRUE(c == kCardWhite || c == ink)
              << "pile " << pile << " card " << i << " at " << x << "," << y;
          inked += c == ink;
        }
      }
      EXPECT_GT(inked, 20);
    }
  }
}

TEST(PracticeBonuses, SpotsShowTheBonusesHeld) {
  for (int held = 0; held <= 3; ++held) {
    const Framebuffer page = RenderPage(
        Position({CardPile{C(9, Suit::kHearts)}, CardPile{C(4, Suit::kClubs)}, {}, {}}, held));
    for (int spot = 0; spot < 3; ++spot) {
      const int orange = CountColor(page, kBonusSpots[spot], kBonusOrange, 15);
      if (spot < held) {
        EXPECT_GE(orange, 5) << held << " held, spot " << spot;
      } else {
        EXPECT_EQ(orange, 0) << held << " held, spot " << spot;
      }
    }
  }
}

TEST_F(PracticePage, BandShowsOnlyWhenTheGameHasEnded) {
  const InclusiveRect band = {X + 14, Y + 364, X + 334, Y + 381};
  EXPECT_GE(CountColor(Page("ended lost"), band, kBonusOrange, 15), 5);
  EXPECT_GE(CountColor(Page("ended won"), band, kBonusOrange, 15), 5);
  for (const char* running : {"game 1", "game 2", "game 3"}) {
    EXPECT_EQ(CountColor(Page(running), band, kBonusOrange, 15), 0) << running;
  }
}

// Searches `templ` in `region` of every page; expects it exactly on the pages named.
void ExpectFoundOnlyOn(const std::vector<NamedPage>& pages, const Picture& templ,
                       const InclusiveRect& region, int tolerance, int percent,
                       const std::vector<std::string>& where, const char* what) {
  const int allowance = templ.width * templ.height * percent / 100;
  for (const NamedPage& p : pages) {
    const bool wanted = std::find(where.begin(), where.end(), p.name) != where.end();
    const Point found = FindTemplate(p.page, region, templ, tolerance, allowance);
    EXPECT_EQ(found.x >= 0, wanted) << what << " on " << p.name;
  }
}

TEST_F(PracticePage, ControlsShowInTheirRegionsOnTheirScreensOnly) {
  const InclusiveRect& deal = kDealButton;
  const Picture dealTop = Cut(Page("game 1"), {deal.left, deal.top, deal.left + 39, deal.top + 5});
  ExpectFoundOnlyOn(Pages(), dealTop, kDealRegion, 45, 10, {"game 1", "game 2", "game 3"},
                    "deal control");

  const int32_t c3 = kControl3Button.CentreRoundedUp().x;
  const int32_t label3Top = kControl3Button.CentreRoundedUp().y - kFontHeight;
  const Picture control3 = Cut(Page("ended lost"), {c3 - 18, label3Top - 6, c3 + 17, label3Top});
  ExpectFoundOnlyOn(Pages(), control3, kControl3Region, 25, 0, {"ended lost", "ended won"},
                    "control 3");

  const InclusiveRect& r4 = kControl4Region;
  const Picture control4 =
      Cut(Page("end screen won"), {r4.left + 20, r4.top, r4.left + 42, r4.top + 13});
  ExpectFoundOnlyOn(Pages(), control4, kControl4Region, 25, 0, {"end screen won"}, "control 4");

  const int32_t label5Left = kControl5Region.CentreRoundedUp().x - TextWidth("PLAY AGAIN", 2) / 2;
  const int32_t label5Top = kControl5Region.CentreRoundedUp().y - kFontHeight;
  const Picture control5 = Cut(Page("end screen lost"),
                               {label5Left + 30, label5Top + 1, label5Left + 69, label5Top + 12});
  ExpectFoundOnlyOn(Pages(), control5, kControl5Region, 75, 20, {"end screen lost"}, "control 5");
}

TEST_F(PracticePage, OverlayButtonsAreFoundFromTheHomeIconAndTheirClickRegionsHitThem) {
  const int32_t cx = kOverlayContinueButton.CentreRoundedUp().x;
  const int32_t cy = kOverlayContinueButton.CentreRoundedUp().y;
  const int32_t left = cx - TextWidth("CONTINUE", 2) / 2;
  const Picture word = Cut(Page("overlay continue"), {left, cy - 4, left + 84, cy + 3});
  ExpectFoundOnlyOn(Pages(), word, kOverlayContinueRegion, 55, 20, {"overlay continue"},
                    "CONTINUE");

  const int32_t gx = kOverlayGameButton.CentreRoundedUp().x;
  const int32_t gy = kOverlayGameButton.CentreRoundedUp().y;
  const int32_t endRight =
      gx - TextWidth("CONTINUE GAME", 3) / 2 + TextWidth("CONTINUE GAME", 3) - 1;
  const Picture gameEnd =
      Cut(Page("overlay continue game"), {endRight - 77, gy - 4, endRight, gy + 4});
  // BACK TO GAME is lettered smaller than CONTINUE GAME (scale 2): its top rows from the T
  // to the M.
  const int32_t backTop = gy - kFontHeight;
  const Picture backMiddle =
      Cut(Page("overlay back to game"), {gx - 28, backTop, gx + 53, backTop + 8});
  // The reader places the overlay's regions from the home icon it found on the page before.
  const Picture icon = Cut(Page("site page"), kHomeIconRect);
  const Point home =
      FindTemplate(Page("game 1"), {kPageWidth - 60, 70, kPageWidth - 1, 375}, icon, 45, 79);
  ASSERT_GE(home.x, 0);
  const InclusiveRect region1 = Offset(home.x, home.y, -553, 290, -235, 511);
  const InclusiveRect region2 = Offset(home.x, home.y, -609, -60, -183, 183);

  // Each overlay's button is found in region 2 by one of the two, and the region the reader then
  // clicks lies on the button.
  struct Case {
    const char* page;
    OverlayButton button;
  } const cases[] = {{"overlay continue", OverlayButton::kContinue},
                     {"overlay continue game", OverlayButton::kContinueGame},
                     {"overlay back to game", OverlayButton::kBackToGame}};
  for (const Case& c : cases) {
    const Framebuffer& page = Page(c.page);
    const Point atEnd =
        FindTemplate(page, region2, gameEnd, 55, gameEnd.width * gameEnd.height / 5);
    const Point atMiddle =
        FindTemplate(page, region2, backMiddle, 55, backMiddle.width * backMiddle.height / 5);
    InclusiveRect click = {};
    if (c.button != OverlayButton::kContinue) {
      ASSERT_TRUE(atEnd.x >= 0 || atMiddle.x >= 0) << c.page;
    }
    if (atEnd.x >= 0) {
      click = {atEnd.x - 90, atEnd.y - 15, atEnd.x + 50, atEnd.y + 15};
    } else if (atMiddle.x >= 0) {
      click = {atMiddle.x - 70, atMiddle.y - 15, atMiddle.x + 70, atMiddle.y + 15};
    }
    if (c.button == OverlayButton::kContinue) {
      EXPECT_LT(atEnd.x, 0) << c.page;
      EXPECT_LT(atMiddle.x, 0) << c.page;
      const Point at = FindTemplate(page, region1, word, 55, word.width * word.height / 5);
      ASSERT_GE(at.x, 0);
      click = {at.x - 70, at.y - 15, at.x + 70, at.y + 15};
    }
    for (Point corner : {Point{click.left, click.top}, Point{click.right, click.bottom}}) {
      Session s = Overlay(c.button);
      s.Click(corner);
      EXPECT_EQ(s.CurrentScreen(), Screen::kGame)
          << c.page << " click at " << corner.x << "," << corner.y;
    }
  }
}

TEST_F(PracticePage, DimmedBoardIsHalfBrightness) {
  const Framebuffer& game = Page("ended lost");
  const Framebuffer& end = Page("end screen lost");
  for (Point p : {Point{X - 5, Y}, Point{X + 60, Y + 440}, Point{X + 420, Y + 10}}) {
    const Color c = game.At(p.x, p.y);
    EXPECT_EQ(end.At(p.x, p.y), MakeColor(RedOf(c) / 2, GreenOf(c) / 2, BlueOf(c) / 2))
        << p.x << "," << p.y;
  }
}

}  // namespace
}  // namespace morvane::practice
