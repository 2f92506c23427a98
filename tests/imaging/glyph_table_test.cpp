#include "imaging/glyph_table.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "glyph_art.h"
#include "imaging/glyph_runs.h"
#include "imaging/glyph_table_writer.h"

namespace morvane {
namespace {

using testing::ArtReference;
using testing::GlyphBitmap;
using testing::kArtJ;
using testing::kArtK;
using testing::kArtOne;
using testing::kArtZero;

constexpr Color kBlack = MakeColor(0, 0, 0);
constexpr Color kWhite = MakeColor(255, 255, 255);

TEST(GlyphCodes, CodesNameTheirCharacters) {
  const std::pair<int32_t, char> cases[] = {{-9999, '0'}, {-1, '1'},  {-9, '9'},
                                            {-65, 'A'},   {-74, 'J'}, {-75, 'K'},
                                            {-81, 'Q'},   {-84, 'T'}, {-50, '2'}};
  for (const auto& [code, c] : cases) EXPECT_EQ(GlyphCodeToChar(code), c) << code;
  for (const int32_t code : {0, 5, 2000, -256, -10000})
    EXPECT_EQ(GlyphCodeToChar(code), '.') << code;
  for (const char c : std::string("0123456789TJQKA")) {
    EXPECT_EQ(GlyphCodeToChar(CharToGlyphCode(c)), c);
  }
  EXPECT_EQ(CharToGlyphCode('0'), -9999);
  EXPECT_EQ(CharToGlyphCode('7'), -7);
  EXPECT_EQ(CharToGlyphCode('Q'), -81);
}

// Two sets: 10 (threshold 50, one reference) and 3 (threshold 70, two references). The id 3 also
// occurs among set 10's run lengths, where it must not be taken for a set header.
const std::vector<int32_t> kTwoSets = {10, 50, 0, 3, 2, 1,   0, 1, 4, 0, -84, 2000,  3,   70,
                                       0,  1,  1, 1, 0, -65, 2, 3, 0, 1, 0,   -9999, 2000};

TEST(FindGlyphSet, WalksSetHeadersOnly) {
  const auto second = FindGlyphSet(kTwoSets, 3);
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(second->threshold, 70);
  ASSERT_EQ(second->references.size(), 2u);
  EXPECT_EQ(second->references[0].character, 'A');
  EXPECT_EQ(
      std::vector<int32_t>(second->references[0].rows.begin(), second->references[0].rows.end()),
      (std::vector<int32_t>{1, 1, 1, 0}));
  EXPECT_EQ(second->references[1].character, '0');
  EXPECT_EQ(
      std::vector<int32_t>(second->references[1].rows.begin(), second->references[1].rows.end()),
      (std::vector<int32_t>{2, 3, 0, 1, 0}));

  const auto first = FindGlyphSet(kTwoSets, 10);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->threshold, 50);
  ASSERT_EQ(first->references.size(), 1u);
  EXPECT_EQ(first->references[0].character, 'T');

  for (const int32_t missing : {1, 2, 4, 50, 70, 2000, -84}) {
    EXPECT_FALSE(FindGlyphSet(kTwoSets, missing).has_value()) << missing;
  }
}

TEST(FindGlyphSet, CutShortTablesYieldTheirCompleteParts) {
  for (std::size_t size = 0; size <= kTwoSets.size(); ++size) {
    const std::span<const int32_t> cut(kTwoSets.data(), size);
    const auto first = FindGlyphSet(cut, 10);
    EXPECT_EQ(first.has_value(), size >= 3) << size;
    if (first) {
      EXPECT_EQ(first->references.size(), size >= 11 ? 1u : 0u) << size;
    }
    const auto second = FindGlyphSet(cut, 3);
    EXPECT_EQ(second.has_value(), size >= 15) << size;
    if (second) {
      EXPECT_EQ(second->references.size(), size >= 26 ? 2u : size >= 20 ? 1u : 0u) << size;
    }
  }
  EXPECT_FALSE(FindGlyphSet({}, 10).has_value());
}

TEST(BuiltInGlyphTable, CardRanksComeFirstWithTheKnownJack) {
  const auto table = BuiltInGlyphTable();
  ASSERT_GE(table.size(), 3u);
  EXPECT_EQ(table[0], kCardRankGlyphSet);
  const auto ranks = FindGlyphSet(table, kCardRankGlyphSet);
  ASSERT_TRUE(ranks.has_value());
  EXPECT_EQ(ranks->threshold, 65);
  const std::string alphabet = "23456789TJQKA";
  const GlyphReference* jack = nullptr;
  for (const GlyphReference& reference : ranks->references) {
    EXPECT_NE(alphabet.find(reference.character), std::string::npos) << reference.character;
    if (reference.character == 'J' && jack == nullptr) jack = &reference;
  }
  ASSERT_NE(jack, nullptr);
  std::vector<int32_t> known;
  for (int i = 0; i < 12; ++i) known.insert(known.end(), {3, 2, 1, 0});
  known.insert(known.end(), {2, 3, 1, 0, 1, 3, 2, 0});
  EXPECT_EQ(std::vector<int32_t>(jack->rows.begin(), jack->rows.end()), known);
}

GlyphSetSource SourceOf(int32_t id, int32_t threshold,
                        const std::vector<std::pair<char, const testing::GlyphArt*>>& glyphs) {
  GlyphSetSource set{id, threshold, {}};
  for (const auto& [c, art] : glyphs) {
    set.references.push_back({c, EncodeGlyphRuns(GlyphBitmap(*art, kBlack, kWhite), kWhite)});
  }
  return set;
}

// The integers of an initialiser list as the compiler would read them: comments skipped.
std::vector<int32_t> ParseInitialiser(const std::string& text) {
  std::vector<int32_t> values;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    line = line.substr(0, line.find("//"));
    std::istringstream items(line);
    std::string item;
    while (std::getline(items, item, ',')) {
      if (item.find_first_not_of(" \t") != std::string::npos) values.push_back(std::stoi(item));
    }
  }
  return values;
}

TEST(GlyphTableWriter, WritesDrawnGlyphsAsTableEntries) {
  const std::vector<GlyphSetSource> sets = {
      SourceOf(2010, 65, {{'K', &kArtK}, {'T', &kArtOne}}),
      SourceOf(44, 80, {{'0', &kArtZero}, {'J', &kArtJ}}),
  };
  std::vector<int32_t> expected = {2010, 65, 0};
  for (const auto& r : {ArtReference(kArtK, 'K'), ArtReference(kArtOne, 'T')}) {
    expected.insert(expected.end(), r.begin(), r.end());
  }
  expected.insert(expected.end(), {2000, 44, 80, 0});
  for (const auto& r : {ArtReference(kArtZero, '0'), ArtReference(kArtJ, 'J')}) {
    expected.insert(expected.end(), r.begin(), r.end());
  }
  expected.push_back(2000);

  const auto table = EncodeGlyphTable(sets);
  ASSERT_TRUE(table.has_value());
  EXPECT_EQ(*table, expected);

  const auto source = FormatGlyphTableSource(sets, "the test");
  ASSERT_TRUE(source.has_value());
  EXPECT_EQ(ParseInitialiser(*source), expected);
  EXPECT_NE(source->find("the test"), std::string::npos);

  const auto set = FindGlyphSet(*table, 44);
  ASSERT_TRUE(set.has_value());
  ASSERT_EQ(set->references.size(), 2u);
  EXPECT_EQ(set->references[1].character, 'J');
}

TEST(GlyphTableWriter, RefusesWhatTheTableCannotHold) {
  Bitmap inkFirst = Bitmap::Create(3, 2);
  inkFirst.Fill(kWhite);
  inkFirst.SetPixel(0, 1, kBlack);  // a row that begins with ink
  EXPECT_FALSE(EncodeGlyphReference(EncodeGlyphRuns(inkFirst, kWhite), 'A').has_value());
  EXPECT_FALSE(EncodeGlyphReference(GlyphRuns(), 'A').has_value());
  const GlyphRuns jack = EncodeGlyphRuns(GlyphBitmap(kArtJ, kBlack, kWhite), kWhite);
  EXPECT_FALSE(EncodeGlyphReference(jack, '\x05').has_value());  // would read as '5'
  EXPECT_TRUE(EncodeGlyphReference(jack, 'J').has_value());
  GlyphRuns wide;
  const int32_t row[] = {1, 2000, 1};
  wide.AddRow(row);
  EXPECT_FALSE(EncodeGlyphReference(wide, 'W').has_value());

  const std::vector<GlyphSetSource> sets = {{7, 65, {{'A', EncodeGlyphRuns(inkFirst, kWhite)}}}};
  EXPECT_FALSE(EncodeGlyphTable(sets).has_value());
  EXPECT_FALSE(FormatGlyphTableSource(sets, "x").has_value());
}

}  // namespace
}  // namespace morvane
