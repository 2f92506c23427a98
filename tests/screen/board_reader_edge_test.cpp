// Board reading on pictures the practice game never draws by itself: marks painted over a page
// to show which colour test wins, which cards may carry a marker, when the bonus spots count, and
// that a strip full of card edges cannot make a pile longer than a deck allows.
#include <gtest/gtest.h>

#include <memory>

#include "imaging/capture.h"
#include "practice/layout.h"
#include "tests/screen/practice_window.h"
#include "tests/screen/screen_fixture.h"

namespace morvane {
namespace {

using practice::CardPile;
using practice::PlayingCard;
using practice::Suit;

constexpr Point kPageOffset = {37, 61};
constexpr int32_t X = practice::kAnchorX + kPageOffset.x;  // the origin in the window
constexpr int32_t Y = practice::kAnchorY + kPageOffset.y;

// Pile 0: 5H under KS; pile 1: a marked AS alone; pile 2: 9D; pile 3 empty.
class BoardReaderEdgeTest : public ScreenFixture {
 protected:
  BoardReaderEdgeTest() {
    practice::SessionConfig config;
    config.startOnSitePage = false;
    window_ = AddPracticeWindow(desktop, {20, 30, 1020, 830}, kPageOffset, config, page_);
  }
  void SetGame(std::vector<PlayingCard> stock, int bonuses) {
    const std::array<CardPile, 4> piles = {{{{5, Suit::kHearts}, {13, Suit::kSpades}},
                                            {{14, Suit::kSpades, true}},
                                            {{9, Suit::kDiamonds}},
                                            {}}};
    page_->Session().MutableGame() = practice::Game(piles, std::move(stock), bonuses);
    page_->Session().SyncGameEnd();
    page_->PageChanged();
  }
  void Paint(std::function<void(SimCanvas&)> overlay) {
    page_->SetOverlay(std::move(overlay));
    desktop.InvalidateWindow(window_);
  }
  // The top-left corner of the top card of pile p holding `count` cards, in the window.
  static Point CardCorner(int pile, int index, int count) {
    const InclusiveRect r = practice::CardRect(pile, index, count);
    return {r.left + kPageOffset.x, r.top + kPageOffset.y};
  }
  const Pile& ReadPile(int p) {
    screen_.ReadBoardText();
    return SharedBoard().readPiles.piles.at(static_cast<std::size_t>(p));
  }

  WindowHandle window_ = kNoWindow;
  std::shared_ptr<PracticePageContent> page_;
  GameScreen screen_;
};

const std::vector<PlayingCard> kStock = {
    {2, Suit::kClubs}, {3, Suit::kClubs}, {4, Suit::kClubs}, {5, Suit::kClubs}};

TEST_F(BoardReaderEdgeTest, TheFirstSuitColourInOrderWins) {
  SetGame(kStock, 0);
  ASSERT_EQ(ReadPile(2).at(0).suit, 'D');
  const Point c = CardCorner(2, 0, 1);
  Paint([c](SimCanvas& canvas) {
    // Five pixels of the club colour, then five of the spade colour, in the suit box.
    for (int i = 0; i < 5; ++i) {
      canvas.SetPixel(c.x + 50 + i, c.y + 3, MakeColor(18, 40, 51));
      canvas.SetPixel(c.x + 50 + i, c.y + 5, MakeColor(44, 53, 44));
    }
  });
  EXPECT_EQ(ReadPile(2).at(0).suit, 'S');
  EXPECT_EQ(ReadPile(2).at(0).rank, '9');
}

TEST_F(BoardReaderEdgeTest, OnlyAcesCarryTheMarker) {
  SetGame(kStock, 0);
  EXPECT_EQ(ReadPile(1).at(0).marked, 1);
  ASSERT_EQ(ReadPile(0).at(1).rank, 'K');
  const Point c = CardCorner(0, 1, 2);
  Paint([c](SimCanvas& canvas) {
    canvas.FillRect({c.x + 30, c.y + 42, c.x + 40, c.y + 50}, kBonusOrange);
  });
  EXPECT_EQ(ReadPile(0).at(1).marked, 0);
}

TEST_F(BoardReaderEdgeTest, BonusSpotsCountOnlyOnceTheStockIsUsedUp) {
  auto paintSpots = [](int spots) {
    return [spots](SimCanvas& canvas) {
      const InclusiveRect all[] = {
          {402, 141, 425, 162}, {491, 189, 511, 209}, {403, 236, 426, 257}};
      for (int i = 0; i < spots; ++i) {
        canvas.FillRect(
            {X + all[i].left + 8, Y + all[i].top + 8, X + all[i].left + 11, Y + all[i].top + 11},
            kBonusOrange);
      }
    };
  };
  SetGame(kStock, 0);
  Paint(paintSpots(3));
  EXPECT_EQ(screen_.ReadBoardText()[kDealPosition], 'X');
  EXPECT_EQ(SharedBoard().readBonusCount, 0);

  SetGame({}, 0);
  Paint(paintSpots(2));
  EXPECT_EQ(screen_.ReadBoardText()[kDealPosition], '.');
  EXPECT_EQ(SharedBoard().readBonusCount, 2);
}

TEST_F(BoardReaderEdgeTest, APileNeverHoldsMoreThanADeck) {
  SetGame(kStock, 0);
  const Bitmap edge = LoadResourceBitmap(picture::kCardEdge);
  ASSERT_FALSE(edge.IsNull());
  // Card edges stacked down the whole strip of the empty pile 3.
  Paint([&edge](SimCanvas& canvas) {
    const int32_t left = X + 3 * 88 + 2;
    for (int32_t top = Y + 20; top + edge.Height() <= Y + 376; top += edge.Height()) {
      for (int32_t y = 0; y < edge.Height(); ++y) {
        for (int32_t x = 0; x < edge.Width(); ++x) {
          canvas.SetPixel(left + x, top + y, edge.GetPixel(x, y));
        }
      }
    }
  });
  EXPECT_EQ(ReadPile(3).size(), 52u);
}

}  // namespace
}  // namespace morvane
