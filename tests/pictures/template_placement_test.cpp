// The committed templates on rendered pages, searched as the screen reader searches them (same
// regions, tolerances and percentages): each is found where it belongs on the screens it names,
// and nowhere it must not be.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "imaging/capture.h"
#include "imaging/template_match.h"
#include "page_snapshot.h"
#include "practice/expected_reading.h"
#include "practice/layout.h"
#include "practice/page_renderer.h"
#include "tools/make-pictures/practice_pages.h"

namespace morvane::pictures::testing {
namespace {

using namespace morvane::practice;

constexpr int32_t X = kAnchorX;
constexpr int32_t Y = kAnchorY;
constexpr Point kAnchor = {X, Y};

bool IsEnd(const Page& p) {
  return p.session.CurrentScreen() == Screen::kEndOfGame;
}
bool IsGame(const Page& p) {
  return p.session.CurrentScreen() == Screen::kGame;
}
bool IsOverlay(const Page& p) {
  return p.session.CurrentScreen() == Screen::kSiteOverlay;
}

class TemplatePlacement : public ::testing::Test {};

// The anchors over the whole page: the board anchor only on the game screen, the dimmed one only
// on the end-of-game screen, each exactly once, at the anchor's centre.
TEST_F(TemplatePlacement, BoardAnchorsNameTheirScreensAndMatchOnce) {
  int games = 0;
  int ends = 0;
  for (const Page& p : ManyPages()) {
    ShowPage(p.picture);
    const Point board = FindResource(157, kWholePage, 25);
    const Point dimmed = FindResource(204, kWholePage, 25);
    EXPECT_EQ(board, IsGame(p) ? kAnchor : kNotFound) << p.name;
    EXPECT_EQ(dimmed, IsEnd(p) ? kAnchor : kNotFound) << p.name;
    games += IsGame(p);
    ends += IsEnd(p);
    // Nothing else on the page matches once the anchor itself is covered.
    if (board.x >= 0 || dimmed.x >= 0) {
      for (int32_t y = Y - 5; y <= Y + 5; ++y) {
        DrawFrameOnBitmap(Imaging().windowSnapshot, {X - 10, y, X + 10, y});
      }
      EXPECT_EQ(FindResource(157, kWholePage, 25), kNotFound) << p.name;
      EXPECT_EQ(FindResource(204, kWholePage, 25), kNotFound) << p.name;
    }
  }
  EXPECT_GE(games, 50);
  EXPECT_GE(ends, 10);
}

// The reader's six search areas and the square around the last anchor all find the anchor.
TEST_F(TemplatePlacement, BoardAnchorIsFoundInEveryAreaThatHoldsIt) {
  ShowPage(RenderPage(RunningGame(3, 8)));
  const int32_t w = kPageWidth;
  const int32_t h = kPageHeight;
  const InclusiveRect areas[] = {{0, 0, w / 2, h / 2},
                                 {w / 2 - 30, 0, w / 2 + 30, h},
                                 {0, h / 2 - 30, w, h / 2 + 30},
                                 {X - 25, Y - 25, X + 25, Y + 25}};
  EXPECT_EQ(FindResource(157, areas[0], 25), kAnchor);
  EXPECT_EQ(FindResource(157, areas[3], 25), kAnchor);
  // The anchor lies in the top-left quarter only: the middle strips do not reach it.
  EXPECT_EQ(FindResource(157, areas[1], 25), kNotFound);
  EXPECT_EQ(FindResource(157, areas[2], 25), kNotFound);
}

// The home icon, fuzzy within 15 per cent at tolerance 45, in the strip along the right edge: near
// its centre on every screen but the overlay, which hides it.
TEST_F(TemplatePlacement, HomeIconShowsOnEveryScreenButTheOverlay) {
  const InclusiveRect strip = {kPageWidth - 60, 70, kPageWidth, 375};
  for (const Page& p : ManyPages()) {
    ShowPage(p.picture);
    const Point found = FindResource(988, strip, 45, 15);
    if (IsOverlay(p)) {
      EXPECT_EQ(found, kNotFound) << p.name;
      continue;
    }
    EXPECT_LE(std::abs(found.x - kHomeIconX), 2) << p.name;
    EXPECT_LE(std::abs(found.y - kHomeIconY), 2) << p.name;
    // Over the whole page it is found there too, and nowhere else once covered.
    EXPECT_EQ(FindResource(988, kWholePage, 45, 15), found) << p.name;
    for (int32_t y = kHomeIconRect.top - 4; y <= kHomeIconRect.bottom + 4; ++y) {
      DrawFrameOnBitmap(Imaging().windowSnapshot,
                        {kHomeIconRect.left - 4, y, kHomeIconRect.right + 4, y});
    }
    EXPECT_EQ(FindResource(988, kWholePage, 45, 15), kNotFound) << p.name;
  }
}

// The controls the reader looks for on the game and end-of-game screens, each in its region with
// its tolerance and search, on exactly the pages that show it.
TEST_F(TemplatePlacement, ControlsAreFoundInTheirRegionsOnlyWhenShown) {
  const InclusiveRect dealRegion = FromAnchor(-108, -40, -35, 8);
  const InclusiveRect region3 = FromAnchor(377, -46, 453, 11);
  const InclusiveRect region4 = FromAnchor(107, 389, 234, 437);
  const InclusiveRect region5 = FromAnchor(214, 260, 342, 305);
  int seen[4] = {0, 0, 0, 0};
  for (const Page& p : ManyPages()) {
    ShowPage(p.picture);
    const Game& game = p.session.CurrentGame();
    const bool dealShows = IsGame(p) && game.StockLeft() > 0;
    const bool ended = p.session.GameEnded();
    const bool won = IsEnd(p) && p.session.LastGameWon();
    const bool lost = IsEnd(p) && !p.session.LastGameWon();
    for (uint16_t id : {202, 203}) {
      EXPECT_EQ(FindResource(id, dealRegion, 45, 10).x >= 0, dealShows) << p.name << " " << id;
    }
    for (uint16_t id : {209, 210}) {
      EXPECT_EQ(FindResource(id, region3, 25).x >= 0, ended) << p.name << " " << id;
    }
    for (uint16_t id : {207, 208}) {
      EXPECT_EQ(FindResource(id, region4, 25).x >= 0, won) << p.name << " " << id;
    }
    for (uint16_t id : {205, 206}) {
      EXPECT_EQ(FindResource(id, region5, 75, 20).x >= 0, lost) << p.name << " " << id;
    }
    seen[0] += dealShows;
    seen[1] += ended;
    seen[2] += won;
    seen[3] += lost;
  }
  for (int kind = 0; kind < 4; ++kind) EXPECT_GE(seen[kind], 1) << kind;
}

// Each card's top edge is found by the walk down its pile strip, once per card, from the bottom
// card to the top card, 7 right of the card's left border and 1 below its top.
TEST_F(TemplatePlacement, CardEdgeFindsEveryCardOfEveryPile) {
  int cards = 0;
  for (const Page& p : ManyPages()) {
    if (!IsGame(p)) continue;
    ShowPage(p.picture);
    const ExpectedRead expected = ExpectedReading(p.session);
    for (int pile = 0; pile < kPileCount; ++pile) {
      const int32_t d = kPileSpacing * pile;
      const InclusiveRect strip = {X - 4 + d, Y + 19, X + 23 + d, Y + 376};
      Bitmap bitmap;
      CaptureRegion(kGameWindow, strip, bitmap);
      Imaging().matchTolerance = 40;
      std::vector<Point> found;
      Point m;
      while (found.size() < 40 && FindResourceInBitmap(bitmap, 201, m)) {
        DrawFrameOnBitmap(bitmap, {m.x - 1, m.y - 1, m.x + 6, m.y + 1});
        found.push_back({strip.left + m.x, strip.top + m.y});
      }
      Imaging().matchTolerance = 0;
      const std::vector<SeenCard>& want = expected.piles[static_cast<std::size_t>(pile)];
      ASSERT_EQ(found.size(), want.size()) << p.name << " pile " << pile;
      for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].x, CardLeft(pile) + 7) << p.name << " pile " << pile;
        EXPECT_EQ((Point{found[i].x + 4, found[i].y + 11}), want[i].press)
            << p.name << " pile " << pile << " card " << i;
      }
      cards += static_cast<int>(found.size());
    }
  }
  EXPECT_GE(cards, 200);
}

// The overlay's buttons, searched in regions 1 and 2 placed from the home icon as the reader last
// found it; the click region the reader then centres on the match leads back to the game.
TEST_F(TemplatePlacement, OverlayButtonsAreFoundFromTheHomeIcon) {
  ShowPage(RenderPage(RunningGame(1, 0)));
  const Point home = FindResource(988, {kPageWidth - 60, 70, kPageWidth, 375}, 45, 15);
  ASSERT_GE(home.x, 0);
  const InclusiveRect region1 = Offset(home.x, home.y, -553, 290, -235, 511);
  const InclusiveRect region2 = Offset(home.x, home.y, -609, -60, -183, 183);
  int overlays = 0;
  for (const Page& p : ManyPages()) {
    ShowPage(p.picture);
    const bool overlay = IsOverlay(p);
    const OverlayButton button = p.session.CurrentOverlayButton();
    const bool cont = overlay && button == OverlayButton::kContinue;
    const bool game = overlay && button == OverlayButton::kContinueGame;
    const bool back = overlay && button == OverlayButton::kBackToGame;
    Point c987 = FindResource(987, region1, 55, 20);
    Point c986 = FindResource(986, region1, 55, 20);
    EXPECT_EQ(c987.x >= 0, cont) << p.name;
    EXPECT_EQ(c986.x >= 0, cont) << p.name;
    const Point c993 = FindResource(993, region2, 55, 20);
    const Point c994 = FindResource(994, region2, 55, 20);
    const Point c989 = FindResource(989, region2, 55, 20);
    const Point c990 = FindResource(990, region2, 55, 20);
    EXPECT_EQ(c993.x >= 0, game) << p.name;
    EXPECT_EQ(c994.x >= 0, game) << p.name;
    EXPECT_EQ(c989.x >= 0, back) << p.name;
    EXPECT_EQ(c990.x >= 0, back) << p.name;
    if (!overlay) continue;
    ++overlays;
    // The click region the reader makes from the first template found.
    InclusiveRect click;
    if (cont) {
      click = {c987.x - 70, c987.y - 15, c987.x + 70, c987.y + 15};
    } else if (game) {
      click = {c993.x - 90, c993.y - 15, c993.x + 50, c993.y + 15};
    } else {
      click = {c989.x - 70, c989.y - 15, c989.x + 70, c989.y + 15};
    }
    for (Point corner :
         {Point{click.left, click.top}, Point{click.right, click.bottom}, click.Centre()}) {
      Session s = p.session;
      s.Click(corner);
      EXPECT_EQ(s.CurrentScreen(), Screen::kGame)
          << p.name << " at " << corner.x << "," << corner.y;
    }
  }
  EXPECT_EQ(overlays, 6);
}

}  // namespace
}  // namespace morvane::pictures::testing
