// Copying a game window's block (848 x 600, the page size) from the screen: shared memory against
// a plain XGetImage, both as the port hands them out (32-bit rows).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/x11/x11_platform.h"

namespace morvane::x11 {
namespace {

constexpr int32_t kWidth = 848;
constexpr int32_t kHeight = 600;

void CaptureBlock(benchmark::State& state, bool sharedMemory) {
  X11Options options;
  options.allowSharedMemory = sharedMemory;
  X11Platform port(options);
  if (!port.IsOpen()) {
    state.SkipWithError("no display: run under scripts/with-xvfb.sh");
    return;
  }
  if (port.CapturesWithSharedMemory() != sharedMemory) {
    state.SkipWithError("the display does not offer MIT-SHM");
    return;
  }
  std::vector<uint8_t> pixels(static_cast<size_t>(kWidth) * kHeight * 4);
  for (auto _ : state) {
    const bool ok = port.CaptureScreen(40, 30, kWidth, kHeight, pixels.data(), kWidth * 4);
    benchmark::DoNotOptimize(ok);
    benchmark::DoNotOptimize(pixels.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kWidth * kHeight * 4);
}

void BM_CaptureSharedMemory(benchmark::State& state) {
  CaptureBlock(state, true);
}
void BM_CaptureGetImage(benchmark::State& state) {
  CaptureBlock(state, false);
}

BENCHMARK(BM_CaptureSharedMemory)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CaptureGetImage)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace morvane::x11

BENCHMARK_MAIN();
