// The game's page found in a picture of a whole screen: wherever the page shows at zoom 100 %, on
// the board or on the site's page, its exact 848 x 600 rectangle; nothing where it does not show.
#include <gtest/gtest.h>

#include "imaging/bitmap.h"
#include "practice/page_renderer.h"
#include "practice/session.h"
#include "screen/page_in_picture.h"

namespace morvane {
namespace {

constexpr Color kDesktop = MakeColor(40, 44, 52);

// A 1600 x 1000 screen of plain colour with the page drawn at `at` (cut off at the screen's edges).
Bitmap ScreenWithPage(const practice::Session& session, Point at) {
  Bitmap screen = Bitmap::Create(1600, 1000);
  screen.Fill(kDesktop);
  const practice::Framebuffer page = practice::RenderPage(session);
  for (int32_t y = 0; y < page.height; ++y) {
    for (int32_t x = 0; x < page.width; ++x) screen.SetPixel(at.x + x, at.y + y, page.At(x, y));
  }
  return screen;
}

TEST(PageInPictureTest, FindsTheWholePageWhereverItShows) {
  struct Case {
    bool sitePage;
    Point at;
  };
  const Case cases[] = {
      {false, {0, 0}}, {false, {376, 242}}, {false, {752, 400}},
      {true, {0, 0}},  {true, {301, 87}},   {false, {-150, 30}},  // the page's left cut off
  };
  for (const Case& c : cases) {
    practice::SessionConfig config;
    config.startOnSitePage = c.sitePage;
    const practice::Session session(config);
    const auto page = FindGamePage(ScreenWithPage(session, c.at));
    ASSERT_TRUE(page.has_value()) << c.sitePage << " at " << c.at.x << "," << c.at.y;
    EXPECT_EQ(*page, (Rect{c.at.x, c.at.y, c.at.x + 848, c.at.y + 600}))
        << c.sitePage << " at " << c.at.x << "," << c.at.y;
  }
}

TEST(PageInPictureTest, FindsNothingWithoutThePage) {
  Bitmap screen = Bitmap::Create(1600, 1000);
  screen.Fill(kDesktop);
  EXPECT_FALSE(FindGamePage(screen).has_value());
  EXPECT_FALSE(FindGamePage(Bitmap()).has_value());
  // A page larger than pixel for pixel (zoomed to 200 %) is not taken for the game.
  const practice::Session session(practice::SessionConfig{.startOnSitePage = false});
  const practice::Framebuffer page = practice::RenderPage(session);
  for (int32_t y = 0; y < 1000; ++y) {
    for (int32_t x = 0; x < 1600; ++x) screen.SetPixel(x, y, page.At(x / 2, y / 2));
  }
  EXPECT_FALSE(FindGamePage(screen).has_value());
}

}  // namespace
}  // namespace morvane
