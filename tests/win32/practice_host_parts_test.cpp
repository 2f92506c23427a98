// The practice host's command line, zoomed page area and log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "practice-host/host_options.h"
#include "practice-host/page_view.h"
#include "practice-host/session_log.h"
#include "practice/layout.h"
#include "practice/page_renderer.h"

namespace morvane::practice_host {
namespace {

TEST(HostOptionsTest, ParsesEveryOption) {
  HostOptions options;
  std::string error;
  ASSERT_TRUE(ParseHostOptions(
      {"--seed", "18446744073709551615", "--overlay-every", "3", "--log", "C:\\x.log", "--geometry",
       "900x700+-10+20", "--start-in-game", "--scale", "1.25"},
      options, error))
      << error;
  EXPECT_EQ(options.seed, 18446744073709551615ull);
  EXPECT_EQ(options.overlayEvery, 3);
  EXPECT_EQ(options.logFile, "C:\\x.log");
  EXPECT_TRUE(options.hasGeometry);
  EXPECT_EQ(options.width, 900);
  EXPECT_EQ(options.height, 700);
  EXPECT_EQ(options.x, -10);
  EXPECT_EQ(options.y, 20);
  EXPECT_TRUE(options.startInGame);
  EXPECT_EQ(options.scalePercent, 125);
  for (const auto& [text, percent] :
       {std::pair{"1", 100}, {"1.5", 150}, {"2", 200}, {"1.75", 175}}) {
    ASSERT_TRUE(ParseHostOptions({"--scale", text}, options, error)) << text;
    EXPECT_EQ(options.scalePercent, percent) << text;
  }

  HostOptions defaults;
  ASSERT_TRUE(ParseHostOptions({}, defaults, error));
  EXPECT_EQ(defaults.seed, 1u);
  EXPECT_FALSE(defaults.hasGeometry);
  EXPECT_EQ(defaults.scalePercent, 0);
}

TEST(HostOptionsTest, RejectsBadInputAndLeavesTheResultAlone) {
  const std::vector<std::vector<std::string>> cases = {
      {"--seed"},
      {"--seed", "-1"},
      {"--seed", "12x"},
      {"--overlay-every", "-2"},
      {"--log", ""},
      {"--geometry", "900x700"},
      {"--geometry", "0x700+1+1"},
      {"--geometry", "x+1+1"},
      {"--geometry", "9x9+1+1+"},
      {"--zoom", "2"},
      {"--scale", "0.5"},
      {"--scale", "1."},
      {"--scale", "1.125"},
      {"--scale", "5"},
      {"--scale", "-1"},
      {"--scale", "x"},
      {"seed"},
  };
  for (const auto& args : cases) {
    HostOptions options;
    options.seed = 77;
    std::string error;
    EXPECT_FALSE(ParseHostOptions(args, options, error)) << args[0];
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(options.seed, 77u);
  }
}

TEST(PageZoomTest, StepsThroughTheBrowserLevelsAndMapsViewsBack) {
  PageZoom zoom;
  EXPECT_EQ(zoom.ViewToPage({847, 599}), (Point{847, 599}));
  ASSERT_TRUE(zoom.ZoomIn());
  EXPECT_EQ(zoom.Percent(), 110);
  // 110 %: view pixel 11 shows page pixel 10, view 10 still page 9.
  EXPECT_EQ(zoom.ViewToPage({11, 10}), (Point{10, 9}));
  zoom.Reset();
  for (int i = 0; i < 7; ++i) ASSERT_TRUE(zoom.ZoomOut());
  EXPECT_EQ(zoom.Percent(), 25);
  EXPECT_FALSE(zoom.ZoomOut());
  EXPECT_EQ(zoom.ViewToPage({3, 4}), (Point{12, 16}));
  while (zoom.ZoomIn()) {
  }
  EXPECT_EQ(zoom.Percent(), 500);
}

TEST(PageZoomTest, PaintsThePagePixelForPixelAndTheBackgroundBeyondIt) {
  practice::Session session;
  const practice::Framebuffer page = practice::RenderPage(session);
  PageZoom zoom;
  std::vector<uint32_t> area;
  const int32_t width = 850, height = 603;
  PaintPageArea(page, zoom, width, height, area);
  ASSERT_EQ(area.size(), static_cast<std::size_t>(width * height));
  auto rgb = [](uint32_t dib) {
    return MakeColor(static_cast<uint8_t>(dib >> 16), static_cast<uint8_t>(dib >> 8),
                     static_cast<uint8_t>(dib));
  };
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const Color expected = x < 848 && y < 600 ? (page.At(x, y) & 0xFFFFFF) : kPageBackground;
      ASSERT_EQ(rgb(area[static_cast<std::size_t>(y * width + x)]), expected) << x << "," << y;
    }
  }
  // At 200 % each page pixel covers 2 x 2 view pixels.
  zoom.ZoomIn();  // 110
  while (zoom.Percent() != 200) zoom.ZoomIn();
  PaintPageArea(page, zoom, 100, 100, area);
  EXPECT_EQ(rgb(area[51 * 100 + 81]), page.At(40, 25) & 0xFFFFFF);
}

TEST(SessionLogTest, WritesMovesScreensAndFinishedGames) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  practice::SessionConfig config;
  config.startOnSitePage = true;
  practice::Session session(config);
  SessionLog log(file);
  log.Observe(session);
  session.Click({400, 440});  // the lobby's PLAY
  log.Observe(session);
  session.MutableGame().Deal();
  log.Observe(session);
  log.Observe(session);  // nothing changed: nothing written
  // Play the game out by the rules to its end.
  practice::Game& game = session.MutableGame();
  while (!game.IsOver()) {
    bool moved = false;
    for (int p = 0; p < practice::kPileCount && !moved; ++p) moved = game.Discard(p);
    for (int p = 0; p < practice::kPileCount && !moved; ++p) moved = game.RemoveWithBonus(p);
    for (int f = 0; f < practice::kPileCount && !moved; ++f) {
      for (int t = 0; t < practice::kPileCount && !moved; ++t) moved = game.Move(f, t);
    }
    if (!moved) {
      ASSERT_TRUE(game.Deal());
    }
  }
  session.SyncGameEnd();
  log.Observe(session);

  std::rewind(file);
  std::string text;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, file) != nullptr) text += buffer;
  std::fclose(file);
  const std::string won = session.LastGameWon() ? "won" : "lost";
  const std::string wins = session.LastGameWon() ? "1" : "0";
  EXPECT_EQ(text.substr(0, text.find("move 2")),
            "screen site\nscreen game\nmove 1 game=1 piles=2,2,2,2 stock=44 bonuses=0\n");
  EXPECT_NE(text.find("game 1 " + won + " played=1 wins=" + wins + "\n"), std::string::npos)
      << text;
  EXPECT_EQ(log.Moves(), static_cast<int>(std::count(text.begin(), text.end(), '\n')) - 3);
}

}  // namespace
}  // namespace morvane::practice_host
