#include "ui/board_display.h"

#include <gtest/gtest.h>

#include <vector>

#include "imaging/capture.h"
#include "tests/ui/picture_compare.h"
#include "ui/bitmap_canvas.h"

namespace morvane {
namespace {

using test::DifferenceBox;
using test::InkBox;
using test::IsEmptyBox;
using test::SolidBitmap;

// The control as the high-resolution layout sizes it.
constexpr Size kControlSize{220, 180};
constexpr Color kBoardBlue = MakeColor(10, 20, 200);

Color ControlColor(int32_t position) {
  return MakeColor(static_cast<uint8_t>(20 + position * 10), 150, 30);
}

class FakePictures : public BoardPictures {
 public:
  FakePictures() {
    for (int32_t i = 0; i < 14; ++i) controls[i] = SolidBitmap(30, 12, ControlColor(i), 24);
    SetBoardArea(InclusiveRect{100, 50, 519, 369});  // 420 x 320: scaled by one half
  }
  void SetBoardArea(const InclusiveRect& area) {
    rect = area;
    const int32_t w = area.Width();
    const int32_t h = area.Height();
    board = w > 0 && h > 0 ? SolidBitmap(w, h, kBoardBlue, 24) : Bitmap();
  }
  const Bitmap& ControlPicture(int32_t position) const override { return controls[position]; }
  const Bitmap& BoardPicture() const override { return board; }
  const InclusiveRect& BoardPictureRect() const override { return rect; }

  Bitmap controls[14];
  Bitmap board;
  InclusiveRect rect;
};

class CountingView : public BoardDisplayView {
 public:
  void InvalidateAll() override { ++invalidations; }
  int32_t invalidations = 0;
};

BoardText TextWith(std::vector<std::size_t> positions) {
  BoardText text = EmptyBoardText();
  for (std::size_t p : positions) text[p] = 'X';
  return text;
}

class BoardDisplayTest : public ::testing::Test {
 protected:
  BoardDisplayTest() : display(pictures, shared) { display.SetView(&view); }

  void Move(Point from, Point to) {
    shared.movePoint.Store(from);
    shared.targetPoint.Store(to);
    display.SetMoves({13});
  }
  Bitmap PaintOnce(bool alwaysHint) {
    BitmapCanvas canvas(kControlSize);
    display.Paint(canvas, alwaysHint);
    return canvas.Pixels().Clone();
  }
  // What the control shows with the same board and no marker.
  Bitmap Unmarked() {
    BoardDisplay plain(pictures, shared);
    plain.SetBoard(display.ShownBoardText());
    BitmapCanvas canvas(kControlSize);
    plain.Paint(canvas, false);
    return canvas.Pixels().Clone();
  }
  bool MarkerDrawn(const Bitmap& picture) {
    return !IsEmptyBox(DifferenceBox(Unmarked(), picture));
  }

  FakePictures pictures;
  SharedBoardState shared;
  CountingView view;
  BoardDisplay display;
};

TEST_F(BoardDisplayTest, ADiscardGivesOneMarkerAndAMoveIntoAnEmptyPileTwo) {
  Move(Point{300, 150}, Point{-1, -1});
  EXPECT_EQ(display.HintPoint(0), (Point{101, 56}));  // (200 x 0.5 + 1, 100 x 0.5 + 6)
  for (int32_t i = 1; i < BoardDisplay::kHintCount; ++i)
    EXPECT_EQ(display.HintPoint(i), (Point{-1, -1}));

  Move(Point{300, 151}, Point{477, 60});
  EXPECT_EQ(display.HintPoint(0), (Point{101, 56}));  // 56.5 truncated
  EXPECT_EQ(display.HintPoint(1), (Point{189, 11}));
  EXPECT_EQ(display.HintPoint(2), (Point{-1, -1}));
}

TEST_F(BoardDisplayTest, ANarrowBoardAreaIsShownAtItsOwnSize) {
  pictures.SetBoardArea(InclusiveRect{10, 20, 109, 99});  // 100 x 80
  Move(Point{60, 70}, Point{-1, -1});
  EXPECT_EQ(display.HintPoint(0), (Point{51, 56}));
  display.SetBoard(TextWith({kDealPosition}));
  display.SetMoves({});
  const Bitmap picture = PaintOnce(false);
  EXPECT_EQ(picture.GetPixel(1, 6) & 0xFFFFFF, kBoardBlue);
  EXPECT_EQ(picture.GetPixel(100, 85) & 0xFFFFFF, kBoardBlue);
  EXPECT_NE(picture.GetPixel(101, 85) & 0xFFFFFF, kBoardBlue);
  EXPECT_NE(picture.GetPixel(100, 86) & 0xFFFFFF, kBoardBlue);
}

TEST_F(BoardDisplayTest, AWideBoardAreaIsScaledDownToTheDisplayLimits) {
  display.SetBoard(TextWith({kDealPosition}));
  const Bitmap picture = PaintOnce(false);
  EXPECT_EQ(picture.GetPixel(1, 6) & 0xFFFFFF, kBoardBlue);
  EXPECT_EQ(picture.GetPixel(210, 165) & 0xFFFFFF, kBoardBlue);
  EXPECT_NE(picture.GetPixel(211, 100) & 0xFFFFFF, kBoardBlue);
  EXPECT_NE(picture.GetPixel(100, 166) & 0xFFFFFF, kBoardBlue);
}

struct CodeCase {
  int32_t code;
  Point hint;
};

class BoardDisplayCodeTest : public BoardDisplayTest,
                             public ::testing::WithParamInterface<CodeCase> {};

TEST_P(BoardDisplayCodeTest, AControlCodePutsTheMarkerOnThatControl) {
  display.SetMoves({GetParam().code, 13});
  EXPECT_EQ(display.HintPoint(0), GetParam().hint);
  for (int32_t i = 1; i < BoardDisplay::kHintCount; ++i)
    EXPECT_EQ(display.HintPoint(i), (Point{-1, -1}));
}

INSTANTIATE_TEST_SUITE_P(Codes, BoardDisplayCodeTest,
                         ::testing::Values(CodeCase{0, {60, 60}}, CodeCase{3, {60, 80}},
                                           CodeCase{4, {60, 80}}, CodeCase{9, {60, 60}},
                                           CodeCase{10, {60, 61}}, CodeCase{11, {60, 80}},
                                           // Codes outside the board text name no control.
                                           CodeCase{-1, {-1, -1}}, CodeCase{14, {-1, -1}},
                                           CodeCase{99, {-1, -1}}));

TEST_F(BoardDisplayTest, AnEmptyListOrAnEmptyBoardAreaLeavesNoMarker) {
  Move(Point{300, 150}, Point{400, 200});
  display.SetMoves({});
  for (int32_t i = 0; i < BoardDisplay::kHintCount; ++i)
    EXPECT_EQ(display.HintPoint(i), (Point{-1, -1}));

  pictures.SetBoardArea(InclusiveRect{50, 50, 40, 60});  // inverted: nothing to scale by
  Move(Point{300, 150}, Point{400, 200});
  EXPECT_EQ(display.HintPoint(0), (Point{-1, -1}));
  display.SetBoard(TextWith({kDealPosition}));
  EXPECT_TRUE(IsEmptyBox(DifferenceBox(Unmarked(), PaintOnce(true))));
}

TEST_F(BoardDisplayTest, TheMarkerIsDrawnCentredOnTheHintPoint) {
  const InclusiveRect markerInk = InkBox(LoadResourceBitmap(BoardDisplay::kMarkerId));
  ASSERT_FALSE(IsEmptyBox(markerInk));
  display.SetBoard(TextWith({kDealPosition}));
  Move(Point{300, 150}, Point{-1, -1});  // hint (101, 56)
  const InclusiveRect changed = DifferenceBox(Unmarked(), PaintOnce(false));
  EXPECT_EQ(changed, (InclusiveRect{101 - 12 + markerInk.left, 56 - 12 + markerInk.top,
                                    101 - 12 + markerInk.right, 56 - 12 + markerInk.bottom}));
}

TEST_F(BoardDisplayTest, WithoutAlwaysHintAMarkerIsDrawnByOnePaintOnly) {
  display.SetBoard(TextWith({kDealPosition}));
  Move(Point{300, 150}, Point{477, 60});
  EXPECT_TRUE(MarkerDrawn(PaintOnce(false)));
  EXPECT_EQ(display.HintPoint(0), (Point{-1, -1}));
  EXPECT_EQ(display.HintPoint(1), (Point{-1, -1}));
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(MarkerDrawn(PaintOnce(false))) << i;
}

TEST_F(BoardDisplayTest, WithAlwaysHintTheMarkerBlinksUntilTheSeventhPaint) {
  display.SetBoard(TextWith({kDealPosition}));
  Move(Point{300, 150}, Point{-1, -1});
  const bool expected[] = {true, false, true, false, true, false, true, false, false};
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(MarkerDrawn(PaintOnce(true)), expected[i]) << "paint " << i + 1;
  }
  EXPECT_EQ(display.PaintCounter(), 9);
}

TEST_F(BoardDisplayTest, TheSamePointsKeepTheBlinkPhaseAndNewPointsRestartItVisible) {
  display.SetBoard(TextWith({kDealPosition}));
  Move(Point{300, 150}, Point{-1, -1});
  EXPECT_TRUE(MarkerDrawn(PaintOnce(true)));
  ASSERT_TRUE(display.BlinkFlag());

  Move(Point{300, 150}, Point{-1, -1});  // same hint: the hidden phase goes on
  EXPECT_TRUE(display.BlinkFlag());
  EXPECT_EQ(display.PaintCounter(), 0);
  EXPECT_FALSE(MarkerDrawn(PaintOnce(true)));
  EXPECT_TRUE(MarkerDrawn(PaintOnce(true)));
  ASSERT_TRUE(display.BlinkFlag());

  Move(Point{320, 150}, Point{-1, -1});  // new hint: shown at once
  EXPECT_FALSE(display.BlinkFlag());
  EXPECT_TRUE(MarkerDrawn(PaintOnce(true)));
}

TEST_F(BoardDisplayTest, AControlOnTheScreenIsShownWhateverTheMoveList) {
  display.SetBoard(TextWith({3, kDealPosition}));
  Move(Point{300, 150}, Point{-1, -1});
  const Bitmap picture = PaintOnce(false);
  // Control 3's picture at (60, 80), and no board picture.
  const InclusiveRect changed = DifferenceBox(Unmarked(), picture);
  EXPECT_EQ(picture.GetPixel(60, 80) & 0xFFFFFF, ControlColor(3));
  EXPECT_EQ(picture.GetPixel(89, 91) & 0xFFFFFF, ControlColor(3));
  EXPECT_NE(picture.GetPixel(90, 80) & 0xFFFFFF, ControlColor(3));
  EXPECT_NE(picture.GetPixel(20, 20) & 0xFFFFFF, kBoardBlue);
  EXPECT_FALSE(IsEmptyBox(changed));  // the marker is still drawn over it
}

TEST_F(BoardDisplayTest, TheDealCodeShowsTheDealControlInsteadOfTheBoard) {
  display.SetBoard(TextWith({kDealPosition}));
  display.SetMoves({10});
  Bitmap picture = PaintOnce(false);
  EXPECT_EQ(picture.GetPixel(85, 62) & 0xFFFFFF, ControlColor(10));
  EXPECT_EQ(picture.GetPixel(89, 72) & 0xFFFFFF, ControlColor(10));
  EXPECT_NE(picture.GetPixel(20, 20) & 0xFFFFFF, kBoardBlue);

  // Once the hint is gone, the board picture is back.
  picture = PaintOnce(false);
  EXPECT_EQ(picture.GetPixel(20, 20) & 0xFFFFFF, kBoardBlue);
  EXPECT_NE(picture.GetPixel(85, 62) & 0xFFFFFF, ControlColor(10));
}

TEST_F(BoardDisplayTest, AnEmptyBoardTextShowsTheSkinOnlyAndCountsNoPaint) {
  Move(Point{300, 150}, Point{-1, -1});
  const Bitmap picture = PaintOnce(true);
  BitmapCanvas skin(kControlSize);
  skin.DrawBitmap(LoadResourceBitmap(BoardDisplay::kBackgroundId), BoardDisplay::kControlOrigin,
                  Point{0, 0}, kControlSize);
  EXPECT_TRUE(IsEmptyBox(DifferenceBox(skin.Pixels(), picture)));
  EXPECT_EQ(display.PaintCounter(), 0);
  EXPECT_FALSE(display.BlinkFlag());
  EXPECT_EQ(display.HintPoint(0), (Point{101, 56}));
}

TEST_F(BoardDisplayTest, SetBoardAndSetMovesInvalidateTheControl) {
  display.SetBoard(TextWith({}));
  display.SetMoves({});
  display.SetMoves({10});
  EXPECT_EQ(view.invalidations, 3);
  EXPECT_EQ(display.ShownBoardText(), TextWith({}));
}

TEST_F(BoardDisplayTest, AShortBoardTextIsReadAsDots) {
  display.SetBoard("X");  // position 0 only; later positions do not exist
  display.SetMoves({10});
  const Bitmap picture = PaintOnce(false);
  EXPECT_EQ(picture.GetPixel(88, 70) & 0xFFFFFF, ControlColor(0));
}

}  // namespace
}  // namespace morvane
