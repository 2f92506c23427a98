// The built-in glyph table of the card ranks against the practice game's cards: every reference is
// a real cut of a drawing the game prints, and every rank the game draws, black or red, in every
// suit, covered or on top, reads back through TextRecog on the rendered page.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "imaging/capture.h"
#include "imaging/glyph_table.h"
#include "imaging/template_match.h"
#include "imaging/text_recog.h"
#include "page_snapshot.h"
#include "practice/expected_reading.h"
#include "practice/layout.h"
#include "practice/page_renderer.h"
#include "practice/rank_glyphs.h"
#include "practice/suit_shapes.h"
#include "tools/make-pictures/practice_pages.h"
#include "tools/make-pictures/rank_glyph_set.h"
#include "tools/make-pictures/raster.h"

namespace morvane::pictures::testing {
namespace {

using namespace morvane::practice;

constexpr Color kBlack = MakeColor(0, 0, 0);
constexpr Color kRed = MakeColor(204, 0, 0);
constexpr Color kWhite = MakeColor(255, 255, 255);

struct ReadCard {
  Point press;
  char rank = '.';
  bool blackPassRead = false;  // the first, black pass gave the rank
};

// The reader's walk of one pile strip: card edges from the top down, each card's rank read from
// its rank box in black and then, when that gives nothing, in red.
std::vector<ReadCard> ReadPile(int pile) {
  const int32_t d = kPileSpacing * pile;
  const InclusiveRect strip = {kAnchorX - 4 + d, kAnchorY + 19, kAnchorX + 23 + d, kAnchorY + 376};
  Bitmap bitmap;
  CaptureRegion(kGameWindow, strip, bitmap);
  TextRecog recog;
  std::vector<ReadCard> cards;
  Imaging().matchTolerance = 40;
  Point m;
  while (cards.size() < 40 && FindResourceInBitmap(bitmap, 201, m)) {
    DrawFrameOnBitmap(bitmap, {m.x - 1, m.y - 1, m.x + 6, m.y + 1});
    const int32_t sx = strip.left;
    const int32_t sy = strip.top;
    const InclusiveRect box = {sx + m.x - 4, sy + m.y + 1, sx + m.x + 11, sy + m.y + 20};
    recog.Init(kGameWindow, kCardRankGlyphSet);
    std::string text = recog.ReadText(box, kBlack, kWhite, 65);
    const bool black = !text.empty() && text[0] != '.';
    if (!black) text = recog.ReadText(box, kRed, kWhite, 65);
    ReadCard card;
    card.press = {sx + m.x + 4, sy + m.y + 11};
    card.rank = text.empty() ? '.' : text[0];
    card.blackPassRead = black;
    cards.push_back(card);
  }
  Imaging().matchTolerance = 0;
  return cards;
}

class RankReading : public ::testing::Test {};

// All 52 cards, one suit to a pile, in rising and in falling order: every drawing of every rank
// is read covered (and the last card of each pile on top).
TEST_F(RankReading, EveryCardOfTheDeckReadsItsRank) {
  for (bool rising : {true, false}) {
    std::array<CardPile, kPileCount> piles;
    for (int suit = 0; suit < 4; ++suit) {
      for (int i = 0; i < 13; ++i) {
        const int rank = rising ? 2 + i : 14 - i;
        piles[static_cast<std::size_t>((suit + (rising ? 0 : 1)) % 4)].push_back(
            {rank, static_cast<Suit>(suit), rank == kAceRank});
      }
    }
    const Session s = GamePosition(piles);
    ShowPage(RenderPage(s));
    for (int pile = 0; pile < kPileCount; ++pile) {
      const CardPile& want = s.CurrentGame().PileAt(pile);
      const std::vector<ReadCard> read = ReadPile(pile);
      ASSERT_EQ(read.size(), want.size()) << "pile " << pile;
      for (std::size_t i = 0; i < read.size(); ++i) {
        const PlayingCard& card = want[i];
        const std::string what = std::string(1, RankChar(card.rank)) + SuitChar(card.suit);
        EXPECT_EQ(read[i].rank, RankChar(card.rank)) << what;
        // Black ranks need only the first pass; red ones give nothing in black.
        EXPECT_EQ(read[i].blackPassRead, !IsRed(card.suit)) << what;
      }
    }
  }
}

// The ten is printed "10"; its first glyph reads 'T' and the 0 after it is a glyph of its own.
TEST_F(RankReading, TenReadsTAsItsFirstCharacter) {
  for (Suit suit : {Suit::kSpades, Suit::kClubs, Suit::kHearts, Suit::kDiamonds}) {
    ShowPage(RenderPage(GamePosition({CardPile{{10, suit, false}}, {}, {}, {}})));
    const InclusiveRect card = CardRect(0, 0, 1);
    const InclusiveRect box = {card.left + 3, card.top + 2, card.left + 18, card.top + 21};
    TextRecog recog;
    recog.Init(kGameWindow, kCardRankGlyphSet);
    const std::string text = recog.ReadText(box, RankInk(suit), kWhite, 65);
    ASSERT_EQ(text.size(), 2u) << SuitChar(suit);
    EXPECT_EQ(text[0], 'T') << SuitChar(suit);
  }
}

// Whole games as the policy plays them: every card's rank and press point as a perfect reader
// reads them.
TEST_F(RankReading, RanksReadBackThroughWholeGames) {
  int cards = 0;
  for (const Page& p : ManyPages()) {
    if (p.session.CurrentScreen() != Screen::kGame) continue;
    ShowPage(p.picture);
    const ExpectedRead expected = ExpectedReading(p.session);
    for (int pile = 0; pile < kPileCount; ++pile) {
      const std::vector<ReadCard> read = ReadPile(pile);
      const std::vector<SeenCard>& want = expected.piles[static_cast<std::size_t>(pile)];
      ASSERT_EQ(read.size(), want.size()) << p.name << " pile " << pile;
      for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].rank, want[i].rank) << p.name << " pile " << pile << " card " << i;
        EXPECT_EQ(read[i].press, want[i].press) << p.name << " pile " << pile << " card " << i;
      }
      cards += static_cast<int>(read.size());
    }
  }
  EXPECT_GE(cards, 200);
}

std::vector<int32_t> TableRows(const GlyphReference& reference) {
  return {reference.rows.begin(), reference.rows.end()};
}

std::vector<int32_t> RowsOf(const GlyphRuns& runs) {
  std::vector<int32_t> rows;
  for (std::size_t k = 0; k < runs.RowCount(); ++k) {
    for (int32_t run : runs.Row(k)) rows.push_back(run);
    rows.push_back(0);
  }
  return rows;
}

TEST(RankGlyphTable, CardRanksHoldTwentySixReferencesInTheirOrder) {
  const auto set = FindGlyphSet(BuiltInGlyphTable(), kCardRankGlyphSet);
  ASSERT_TRUE(set.has_value());
  EXPECT_EQ(BuiltInGlyphTable()[0], kCardRankGlyphSet);
  EXPECT_EQ(set->threshold, 65);
  std::string order;
  for (const GlyphReference& reference : set->references) order += reference.character;
  EXPECT_EQ(order, "Q3J2A7K694T52KQ9QJT5783A47");

  // The first J: a two-pixel stroke in columns 3 and 4 whose foot bends left.
  std::vector<int32_t> jack;
  for (int i = 0; i < 12; ++i) jack.insert(jack.end(), {3, 2, 1, 0});
  jack.insert(jack.end(), {2, 3, 1, 0, 1, 3, 2, 0});
  ASSERT_EQ(set->references.size(), 26u);
  EXPECT_EQ(TableRows(set->references[2]), jack);

  // Every reference is 14 or 15 rows tall and 6 to 11 columns wide, blank edges included.
  for (const GlyphReference& reference : set->references) {
    int rows = 0;
    int width = 0;
    int rowWidth = 0;
    for (int32_t v : reference.rows) {
      if (v == 0) {
        if (rows == 0) width = rowWidth;
        EXPECT_EQ(rowWidth, width) << reference.character;
        ++rows;
        rowWidth = 0;
      } else {
        rowWidth += v;
      }
    }
    EXPECT_TRUE(rows == 14 || rows == 15) << reference.character;
    EXPECT_GE(width, 6) << reference.character;
    EXPECT_LE(width, 11) << reference.character;
  }
}

// No reference is invented: each is exactly the cut of a card the practice game prints, and each
// of the game's drawings is in the table once.
TEST(RankGlyphTable, EveryReferenceIsTheCutOfADrawingTheGamePrints) {
  const auto set = FindGlyphSet(BuiltInGlyphTable(), kCardRankGlyphSet);
  ASSERT_TRUE(set.has_value());
  std::map<std::vector<int32_t>, int> uses;
  for (const GlyphReference& reference : set->references) uses[TableRows(reference)] = 0;
  for (char rank : std::string("23456789TJQKA")) {
    const int value = rank == 'T'   ? 10
                      : rank == 'J' ? 11
                      : rank == 'Q' ? 12
                      : rank == 'K' ? 13
                      : rank == 'A' ? 14
                                    : rank - '0';
    std::set<int> drawingsSeen;
    for (Suit suit : {Suit::kSpades, Suit::kClubs, Suit::kHearts, Suit::kDiamonds}) {
      const int drawing = DrawingIndex(rank, suit);
      if (!drawingsSeen.insert(drawing).second) continue;
      const Bitmap page =
          ToBitmap(RenderPage(GamePosition({CardPile{{value, suit, false}}, {}, {}, {}})));
      const InclusiveRect card = CardRect(0, 0, 1);
      const InclusiveRect box = {card.left + 3, card.top + 2, card.left + 18, card.top + 21};
      const std::optional<GlyphRuns> cut = CutFirstGlyph(page, box, RankInk(suit));
      ASSERT_TRUE(cut.has_value()) << rank;
      const auto found = uses.find(RowsOf(*cut));
      ASSERT_NE(found, uses.end()) << "drawing " << drawing << " of " << rank;
      ++found->second;
      // It is a reference of its own rank.
      for (const GlyphReference& reference : set->references) {
        if (TableRows(reference) == found->first) {
          EXPECT_EQ(reference.character, rank);
        }
      }
    }
  }
  for (const auto& [rows, count] : uses) EXPECT_EQ(count, 1);
}

}  // namespace
}  // namespace morvane::pictures::testing
