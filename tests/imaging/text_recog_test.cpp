#include "imaging/text_recog.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "glyph_art.h"
#include "imaging/capture.h"
#include "imaging/glyph_table.h"

namespace morvane {
namespace {

using testing::ArtReference;
using testing::ArtWidth;
using testing::DrawArt;
using testing::GlyphArt;
using testing::kArtJ;
using testing::kArtK;
using testing::kArtOne;
using testing::kArtZero;
using testing::MakeGlyphTable;

constexpr WindowHandle kGameWindow = 0x5005;  // any handle but the desktop reads the snapshot
constexpr int32_t kSet = 501;
constexpr Color kBlack = MakeColor(0, 0, 0);
constexpr Color kRed = MakeColor(204, 0, 0);
constexpr Color kWhite = MakeColor(255, 255, 255);
constexpr int32_t kTolerance = 65;

class TextRecogTest : public ::testing::Test {
 protected:
  TextRecogTest()
      : table_(MakeGlyphTable(kSet, 65,
                              {ArtReference(kArtK, 'K'), ArtReference(kArtOne, 'T'),
                               ArtReference(kArtZero, '0'), ArtReference(kArtJ, 'J')})),
        recog_(table_) {
    Imaging().windowSnapshot = Bitmap::Create(80, 40);
    Imaging().windowSnapshot.Fill(kWhite);
    recog_.Init(kGameWindow, kSet);
  }

  void Draw(int32_t x, int32_t y, const GlyphArt& art, Color ink = kBlack) {
    DrawArt(Imaging().windowSnapshot, x, y, art, ink);
  }
  std::string Read(const InclusiveRect& rect, Color ink = kBlack) {
    return recog_.ReadText(rect, ink, kWhite, kTolerance);
  }

  std::vector<int32_t> table_;
  TextRecog recog_;
};

// A rank box of 16 x 20 pixels, as the card reader reads it.
constexpr InclusiveRect kRankBox{10, 5, 25, 24};

TEST_F(TextRecogTest, BlackKingReadsOnTheBlackPass) {
  Draw(14, 7, kArtK);
  EXPECT_EQ(Read(kRankBox), "K");
}

TEST_F(TextRecogTest, RedKingReadsOnlyOnTheRedPass) {
  Draw(14, 7, kArtK, kRed);
  EXPECT_EQ(Read(kRankBox, kBlack), "");
  EXPECT_EQ(Read(kRankBox, kRed), "K");
}

TEST_F(TextRecogTest, InkWithinToleranceIsReadAsInk) {
  Draw(14, 7, kArtK, MakeColor(60, 65, 10));
  EXPECT_EQ(Read(kRankBox), "K");
  Imaging().windowSnapshot.Fill(kWhite);
  Draw(14, 7, kArtK, MakeColor(66, 0, 0));
  EXPECT_EQ(Read(kRankBox), "");
}

TEST_F(TextRecogTest, TenReadsTThenItsZero) {
  Draw(12, 7, kArtOne);
  Draw(17, 7, kArtZero);
  const std::string text = Read(kRankBox);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text[0], 'T');
  EXPECT_EQ(text, "T0");
}

TEST_F(TextRecogTest, GlyphsAreReadLeftToRightAtAnyHeight) {
  Draw(2, 3, kArtK);
  Draw(9, 10, kArtJ);
  Draw(15, 1, kArtZero);
  Draw(21, 20, kArtOne);
  EXPECT_EQ(Read(InclusiveRect{0, 0, 40, 39}), "KJ0T");
}

TEST_F(TextRecogTest, GlyphCutByTheLeftEdgeIsSkipped) {
  Draw(10, 7, kArtK);  // K's first column is the box's first column: no blank column before it
  Draw(18, 7, kArtJ);
  EXPECT_EQ(Read(kRankBox), "J");
  EXPECT_EQ(Read(InclusiveRect{11, 5, 26, 24}), "J");  // K cut through its middle
  EXPECT_EQ(Read(InclusiveRect{9, 5, 25, 24}), "KJ");
}

TEST_F(TextRecogTest, GlyphTouchingTheRightEdgeEndsTheReading) {
  Draw(11, 7, kArtK);
  Draw(17, 7, kArtJ);  // J's last column is 20
  EXPECT_EQ(Read(InclusiveRect{10, 5, 20, 24}), "K");
  EXPECT_EQ(Read(InclusiveRect{10, 5, 19, 24}), "K");  // J cut by the right edge
  EXPECT_EQ(Read(InclusiveRect{10, 5, 21, 24}), "KJ");
}

TEST_F(TextRecogTest, TouchingGlyphsAreOneCharacter) {
  Draw(12, 7, kArtK);
  Draw(12 + ArtWidth(kArtK), 7, kArtOne);  // no blank column between them
  EXPECT_EQ(Read(kRankBox).size(), 1u);
  Imaging().windowSnapshot.Fill(kWhite);
  Draw(12, 7, kArtK);
  Draw(13 + ArtWidth(kArtK), 7, kArtOne);
  EXPECT_EQ(Read(kRankBox), "KT");
}

TEST_F(TextRecogTest, GlyphSetMissingFromTheTableReadsDots) {
  Draw(12, 7, kArtK);
  Draw(19, 7, kArtJ);
  recog_.Init(kGameWindow, 777);
  EXPECT_EQ(Read(kRankBox), "..");
  recog_.Init(kGameWindow, kSet);
  EXPECT_EQ(Read(kRankBox), "KJ");
}

TEST_F(TextRecogTest, UnknownGlyphReadsDot) {
  Draw(12, 7, GlyphArt(14, "######"));
  Draw(20, 7, kArtK);
  EXPECT_EQ(Read(kRankBox), ".K");
}

TEST_F(TextRecogTest, InkOnlyInTheLastRowGivesADotAndReadingGoesOn) {
  Draw(12, 24, GlyphArt{"###"});  // the box's last row
  Draw(17, 7, kArtK);
  EXPECT_EQ(Read(kRankBox), ".K");
  EXPECT_EQ(Read(InclusiveRect{10, 24, 25, 24}), ".");  // a one-row box
}

TEST_F(TextRecogTest, BlankAndDegenerateRectanglesReadNothing) {
  EXPECT_EQ(Read(kRankBox), "");
  Draw(12, 7, kArtK);
  EXPECT_EQ(Read(InclusiveRect{12, 7, 12, 7}), "");     // one inked pixel
  EXPECT_EQ(Read(InclusiveRect{25, 24, 10, 5}), "");    // right < left
  EXPECT_EQ(Read(InclusiveRect{70, 30, 200, 90}), "");  // mostly outside the snapshot
}

// The region's last row never becomes part of the glyph: with the box ending on the glyph's last
// row the glyph is read one row short.
struct TrimCase {
  int32_t boxBottom;
  char expected;
};
void PrintTo(const TrimCase& c, std::ostream* os) {
  *os << "box bottom " << c.boxBottom;
}

class LastRowTrimTest : public TextRecogTest, public ::testing::WithParamInterface<TrimCase> {};

TEST_P(LastRowTrimTest, LastRowOfTheRegionIsNotPartOfTheGlyph) {
  table_ = MakeGlyphTable(
      kSet, 65, {ArtReference(testing::Rows(kArtJ, 0, 13), 'S'), ArtReference(kArtJ, 'J')});
  TextRecog recog(table_);
  recog.Init(kGameWindow, kSet);
  Draw(12, 7, kArtJ);  // rows 7 to 20
  const std::string text =
      recog.ReadText(InclusiveRect{10, 5, 25, GetParam().boxBottom}, kBlack, kWhite, kTolerance);
  EXPECT_EQ(text, std::string(1, GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(BoxBottoms, LastRowTrimTest,
                         ::testing::Values(TrimCase{20, 'S'}, TrimCase{21, 'J'},
                                           TrimCase{24, 'J'}));

TEST(TextRecogBuiltIn, KnownJackOfTheCardRanksReads) {
  Imaging().windowSnapshot = Bitmap::Create(16, 20);
  Imaging().windowSnapshot.Fill(kWhite);
  DrawArt(Imaging().windowSnapshot, 5, 2, kArtJ, kBlack);
  TextRecog recog;
  recog.Init(kGameWindow, kCardRankGlyphSet);
  EXPECT_EQ(recog.ReadText(InclusiveRect{0, 0, 15, 19}, kBlack, kWhite, kTolerance), "J");
}

// Column patterns of a two-colour image: '#' a column with ink, '.' a blank one.
struct ColumnCase {
  std::string columns;
  int32_t from;
  int32_t start;  // FindGlyphStart
  int32_t end;    // FindGlyphEnd
};
void PrintTo(const ColumnCase& c, std::ostream* os) {
  *os << "\"" << c.columns << "\" from " << c.from;
}

class ColumnScanTest : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(ColumnScanTest, FindsGlyphStartAndEnd) {
  const ColumnCase& c = GetParam();
  Bitmap image;
  if (!c.columns.empty()) {
    image = Bitmap::Create(static_cast<int32_t>(c.columns.size()), 3, 24);
    image.Fill(kWhite);
    for (std::size_t x = 0; x < c.columns.size(); ++x) {
      if (c.columns[x] == '#')
        image.SetPixel(static_cast<int32_t>(x), static_cast<int32_t>(x % 3), kBlack);
    }
  }
  TextRecog recog;
  EXPECT_EQ(recog.FindGlyphStart(image, c.from, kBlack), c.start);
  EXPECT_EQ(recog.FindGlyphEnd(image, c.from, kBlack), c.end);
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, ColumnScanTest,
    ::testing::Values(ColumnCase{"..#..", 0, 1, 0}, ColumnCase{"..#..", 2, -1, 3},
                      ColumnCase{"##..#.", 0, 3, 2}, ColumnCase{"##..#.", 4, -1, 5},
                      ColumnCase{".#.#.", 2, 2, 2}, ColumnCase{"#####", 0, -1, -1},
                      ColumnCase{".....", 0, -1, 0}, ColumnCase{"..#", -5, 1, 0},
                      ColumnCase{"..#", 3, -1, -1}, ColumnCase{"..#", 99, -1, -1},
                      ColumnCase{"", 0, -1, -1}));

TEST(TextRecogColumns, OnlyTheExactInkColourCountsAsInk) {
  Bitmap image = Bitmap::Create(4, 5, 24);
  image.Fill(kWhite);
  image.SetPixel(2, 4, MakeColor(0, 0, 1));  // one off: still blank
  TextRecog recog;
  EXPECT_EQ(recog.FindGlyphStart(image, 0, kBlack), -1);
  image.SetPixel(2, 4, kBlack);  // the column's last pixel alone makes it inked
  EXPECT_EQ(recog.FindGlyphStart(image, 0, kBlack), 1);
  EXPECT_EQ(recog.FindGlyphEnd(image, 2, kBlack), 3);
}

}  // namespace
}  // namespace morvane
