// The screen reader and the engine playing the practice game through the simulated desktop, tick
// by tick as auto-play does: read, ask the engine, play the answer. Every read along the way must
// equal what the practice game shows, and whole games must be played to their end and the next
// game started from the end-of-game screen.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/engine_state.h"
#include "engine/tick_clock.h"
#include "platform/sim/sim_browser.h"
#include "tests/screen/screen_fixture.h"

namespace morvane {
namespace {

// Runs the worker's search on the calling thread, so that each answer is there at once.
std::thread RunInline(WorkerProcedure procedure, Engine* engine) {
  procedure(engine);
  return std::thread();
}

uint32_t DesktopTick() {
  return Port().TickCount();
}

class PlayThroughTest : public ScreenFixture {
 protected:
  PlayThroughTest() {
    EngineGlobals().startWorker = &RunInline;
    SetTickSource(&DesktopTick);
  }
};

TEST_F(PlayThroughTest, PlaysWholeGamesReadingEveryScreenExactly) {
  SimBrowserOptions options;
  options.session.firstSeed = 40;
  options.session.startOnSitePage = false;
  SimBrowser browser(desktop, options);
  GameScreen screen;
  Engine engine;
  GlobalPlayFlags().autoPlay = true;

  const Point page = browser.PageToScreen({0, 0});
  const Point offset{page.x - 40, page.y - 20};  // the frame's default top-left is (40, 20)
  int ticks = 0;
  int actions = 0;
  for (; ticks < 1500 && browser.CurrentSession().GamesPlayed() < 3; ++ticks) {
    const BoardText text = screen.ReadBoardText();
    if (screen.IsReady()) {
      ASSERT_TRUE(ReadMatches(text, practice::ExpectedReading(browser.CurrentSession()), offset))
          << "tick " << ticks;
    }
    const MoveList list = engine.GetMoves(text);
    if (!list.empty()) ++actions;
    screen.PlayActions(list);
    desktop.Clock().Advance(602);
  }
  EXPECT_GE(browser.CurrentSession().GamesPlayed(), 3)
      << ticks << " ticks, " << actions << " actions";
}

}  // namespace
}  // namespace morvane
