// Screen captures of a 1280 x 1024 simulated desktop with the practice game's browser and a few
// other windows: nothing changed, the page changed (one card dealt), and the stacking changed.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/sim/sim_browser.h"
#include "platform/sim/sim_desktop_windows.h"
#include "practice/page_renderer.h"

namespace morvane {
namespace {

struct Desktop {
  Desktop() : sim(1280, 1024) {
    sim.Screen().Fill(MakeColor(0, 90, 160));
    AddApplicationWindow(sim, {600, 300, 1200, 900});
    AddStandardDialog(sim, {700, 100, 1000, 300});
    browser = std::make_unique<SimBrowser>(sim, options());
    AddTaskbar(sim);
    pixels.resize(1280u * 1024u * 4u);
  }
  static SimBrowserOptions options() {
    SimBrowserOptions o;
    o.session.startOnSitePage = false;
    return o;
  }
  void Capture() { sim.CaptureScreen(0, 0, 1280, 1024, pixels.data(), 1280 * 4); }

  SimPlatform sim;
  std::unique_ptr<SimBrowser> browser;
  std::vector<uint8_t> pixels;
};

void BM_CaptureUnchanged(benchmark::State& state) {
  Desktop d;
  d.Capture();
  for (auto _ : state) {
    d.Capture();
    benchmark::DoNotOptimize(d.pixels.data());
  }
}
BENCHMARK(BM_CaptureUnchanged)->Unit(benchmark::kMillisecond);

void BM_CaptureAfterPageChange(benchmark::State& state) {
  Desktop d;
  d.Capture();
  for (auto _ : state) {
    d.browser->MutableSession();  // the page is rendered and painted again
    d.Capture();
    benchmark::DoNotOptimize(d.pixels.data());
  }
}
BENCHMARK(BM_CaptureAfterPageChange)->Unit(benchmark::kMillisecond);

void BM_CaptureAfterRestacking(benchmark::State& state) {
  Desktop d;
  const std::vector<WindowHandle> windows = d.sim.TopLevelWindows();
  d.Capture();
  std::size_t next = 0;
  for (auto _ : state) {
    d.sim.SetForegroundWindow(windows[next++ % windows.size()]);
    d.Capture();
    benchmark::DoNotOptimize(d.pixels.data());
  }
}
BENCHMARK(BM_CaptureAfterRestacking)->Unit(benchmark::kMillisecond);

// The part of a page change that is the practice game's own drawing, for comparison.
void BM_RenderPageOnly(benchmark::State& state) {
  practice::Session session(Desktop::options().session);
  practice::Framebuffer fb;
  for (auto _ : state) {
    practice::RenderPage(session, fb);
    benchmark::DoNotOptimize(fb.pixels.data());
  }
}
BENCHMARK(BM_RenderPageOnly)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvane

BENCHMARK_MAIN();
