#include "web/practice_page.h"

#include <gtest/gtest.h>

#include "practice/layout.h"
#include "practice/page_renderer.h"

namespace morvane::web {
namespace {

struct QueryCase {
  const char* query;
  uint64_t seed;
  int overlayEvery;
  bool site;
  std::vector<std::string> problems;
};

class PageQuery : public ::testing::TestWithParam<QueryCase> {};

TEST_P(PageQuery, ReadsTheSessionAndNamesWhatItIgnores) {
  const QueryCase& c = GetParam();
  std::vector<std::string> problems;
  const practice::SessionConfig config = ParsePageQuery(c.query, &problems);
  EXPECT_EQ(config.firstSeed, c.seed);
  EXPECT_EQ(config.overlayEvery, c.overlayEvery);
  EXPECT_EQ(config.startOnSitePage, c.site);
  EXPECT_EQ(problems, c.problems);
  EXPECT_EQ(config.overlayButtons.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PageQuery,
    ::testing::Values(
        QueryCase{"", 1, 0, false, {}}, QueryCase{"?", 1, 0, false, {}},
        QueryCase{"?seed=42&overlayEvery=3", 42, 3, false, {}},
        QueryCase{"overlayEvery=2&other=x&seed=7&site=1", 7, 2, true, {}},
        QueryCase{"?seed=18446744073709551615", UINT64_MAX, 0, false, {}},
        QueryCase{"?seed=18446744073709551616", 1, 0, false, {"seed=18446744073709551616"}},
        QueryCase{"?seed=-3&overlayEvery=1001", 1, 0, false, {"seed=-3", "overlayEvery=1001"}},
        QueryCase{"?seed=&overlayEvery", 1, 0, false, {"seed=", "overlayEvery"}},
        QueryCase{"?seed=12abc&site=yes", 1, 0, false, {"seed=12abc", "site=yes"}},
        QueryCase{"?seed=5&seed=9", 9, 0, false, {}}));

TEST(PageTitle, CarriesTheSessionCount) {
  EXPECT_EQ(PageTitle(0, 0), "Morvane Practice \u2014 0 games, 0 won");
  EXPECT_EQ(PageTitle(12, 7), "Morvane Practice \u2014 12 games, 7 won");
}

TEST(PracticePage, RendersThePagePixelForPixelAsOpaqueRgba) {
  PracticePage page(ParsePageQuery("?seed=9", nullptr));
  const std::vector<uint8_t>& rgba = page.Render();
  const practice::Framebuffer expected =
      practice::RenderPage(practice::Session(ParsePageQuery("?seed=9", nullptr)));
  ASSERT_EQ(rgba.size(), static_cast<size_t>(practice::kPageWidth) * practice::kPageHeight * 4);
  ASSERT_EQ(expected.pixels.size() * 4, rgba.size());
  size_t wrong = 0;
  for (size_t i = 0; i < expected.pixels.size(); ++i) {
    const Color c = expected.pixels[i];
    if (rgba[i * 4] != RedOf(c) || rgba[i * 4 + 1] != GreenOf(c) || rgba[i * 4 + 2] != BlueOf(c) ||
        rgba[i * 4 + 3] != 255) {
      ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0u);
}

TEST(PracticePage, AsksForARedrawOnlyWhenThePictureMayHaveChanged) {
  PracticePage page(ParsePageQuery("?seed=3", nullptr));
  EXPECT_TRUE(page.NeedsRedraw());
  page.Render();
  EXPECT_FALSE(page.NeedsRedraw());

  // A pointer passing over the page without a button changes nothing.
  EXPECT_FALSE(page.PointerMove(400, 300));
  EXPECT_FALSE(page.NeedsRedraw());

  // Pressing a top card and carrying it past the drag threshold redraws at every move.
  const Point card = practice::CardPressPoint(0, 0, 1);
  EXPECT_TRUE(page.PointerDown(card.x, card.y));
  page.Render();
  EXPECT_FALSE(page.PointerMove(card.x + 1, card.y));  // still a click
  EXPECT_TRUE(page.PointerMove(card.x + 30, card.y + 40));
  EXPECT_TRUE(page.NeedsRedraw());
  page.Render();
  EXPECT_TRUE(page.PointerUp(card.x + 30, card.y + 40));
  EXPECT_TRUE(page.NeedsRedraw());
}

TEST(PracticePage, ClickOnTheDealControlDealsThroughThePointer) {
  PracticePage page(ParsePageQuery("?seed=4", nullptr));
  const int before = page.Session().CurrentGame().StockLeft();
  const Point deal = practice::kDealButton.Centre();
  page.PointerDown(deal.x, deal.y);
  page.PointerUp(deal.x, deal.y);
  EXPECT_EQ(page.Session().CurrentGame().StockLeft(), before - 4);
  EXPECT_EQ(page.Title(), PageTitle(0, 0));
}

}  // namespace
}  // namespace morvane::web
