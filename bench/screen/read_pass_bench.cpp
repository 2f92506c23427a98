// One read pass of the screen reader (window snapshot, locate, board read) on a 1280 x 1024
// simulated desktop whose browser window fills the screen and shows a practice game in play:
//  - Tracking: the board was found before; the anchors are searched in the square around it.
//  - FullArea: the board is searched in the quarter of the window that holds it.
//  - FullAreaMiss: a quarter without the board (the locate fails; no board read follows).
#include <benchmark/benchmark.h>

#include "engine/board.h"
#include "engine/play_flags.h"
#include "imaging/capture.h"
#include "platform/port.h"
#include "platform/sim/sim_browser.h"
#include "platform/sim/sim_platform.h"
#include "practice/autoplay_policy.h"
#include "practice/random.h"
#include "screen/game_screen.h"

namespace morvane {
namespace {

class ReadPassDesktop {
 public:
  ReadPassDesktop() : desktop_(1280, 1024), scoped_(desktop_) {
    GlobalLocateState().Reset();
    SharedBoard().Reset();
    Imaging().Reset();
    SimBrowserOptions options;
    options.rect = {0, 0, 1280, 1024};
    options.session.firstSeed = 3;
    options.session.startOnSitePage = false;
    browser_ = std::make_unique<SimBrowser>(desktop_, options);
    practice::Random policy(3 * 7919);
    for (int i = 0; i < 40; ++i) practice::PlayOneStep(browser_->MutableSession(), policy);
  }
  ~ReadPassDesktop() {
    browser_.reset();
    GlobalLocateState().Reset();
    SharedBoard().Reset();
    Imaging().Reset();
  }
  GameScreen& Screen() { return screen_; }

 private:
  SimPlatform desktop_;
  ScopedPlatform scoped_;
  std::unique_ptr<SimBrowser> browser_;
  GameScreen screen_;
};

void BM_ReadPassTracking(benchmark::State& state) {
  ReadPassDesktop desktop;
  GameScreen& screen = desktop.Screen();
  if (screen.ReadBoardText()[kDealPosition] != 'X') state.SkipWithError("board not read");
  for (auto _ : state) {
    benchmark::DoNotOptimize(screen.ReadBoardText());
  }
  if (GlobalLocateState().searchStep != 7) state.SkipWithError("not tracking");
}
BENCHMARK(BM_ReadPassTracking)->Unit(benchmark::kMillisecond);

void BM_ReadPassFullArea(benchmark::State& state) {
  ReadPassDesktop desktop;
  GameScreen& screen = desktop.Screen();
  for (auto _ : state) {
    GlobalLocateState().gameFound = false;
    GlobalLocateState().searchStep = 0;  // the next search covers area 1, which holds the board
    benchmark::DoNotOptimize(screen.ReadBoardText());
  }
  if (!screen.IsReady()) state.SkipWithError("board not found");
}
BENCHMARK(BM_ReadPassFullArea)->Unit(benchmark::kMillisecond);

void BM_ReadPassFullAreaMiss(benchmark::State& state) {
  ReadPassDesktop desktop;
  GameScreen& screen = desktop.Screen();
  for (auto _ : state) {
    GlobalLocateState().gameFound = false;
    GlobalLocateState().searchStep = 3;  // area 4, the lower right quarter: no board there
    benchmark::DoNotOptimize(screen.ReadBoardText());
  }
  if (screen.IsReady()) state.SkipWithError("board found where it is not");
}
BENCHMARK(BM_ReadPassFullAreaMiss)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvane

BENCHMARK_MAIN();
