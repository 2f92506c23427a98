// The per-pass costs of screen reading on a snapshot of a typical game window (801 x 601).
#include <benchmark/benchmark.h>

#include "imaging/capture.h"
#include "imaging/image_buffer.h"

namespace morvane {
namespace {

Bitmap Snapshot() {
  Bitmap bitmap = Bitmap::Create(801, 601, 32);
  for (int32_t y = 0; y < bitmap.Height(); ++y) {
    for (int32_t x = 0; x < bitmap.Width(); ++x) {
      bitmap.SetPixel(x, y, MakeColor(static_cast<uint8_t>(x), static_cast<uint8_t>(y), 90));
    }
  }
  return bitmap;
}

void BM_ImageBufferFromBitmap(benchmark::State& state) {
  const Bitmap snapshot = Snapshot();
  for (auto _ : state) {
    ImageBuffer image;
    benchmark::DoNotOptimize(image.FromBitmap(snapshot));
  }
}
BENCHMARK(BM_ImageBufferFromBitmap);

void BM_CountColorPixelsWholeSnapshot(benchmark::State& state) {
  const Bitmap snapshot = Snapshot();
  for (auto _ : state) {
    benchmark::DoNotOptimize(CountColorPixels(snapshot, MakeColor(1, 2, 3), 10));
  }
}
BENCHMARK(BM_CountColorPixelsWholeSnapshot);

void BM_FindColorPixelNoMatch(benchmark::State& state) {
  const Bitmap snapshot = Snapshot();
  for (auto _ : state) {
    Point out;
    benchmark::DoNotOptimize(
        FindColorPixel(snapshot, MakeColor(0, 0, 255), out, Rect{0, 0, 801, 601}, false));
  }
}
BENCHMARK(BM_FindColorPixelNoMatch);

void BM_CopyRegionOfSnapshot(benchmark::State& state) {
  Imaging().windowSnapshot = Snapshot();
  for (auto _ : state) {
    Bitmap region;
    CaptureRegion(0x4242, InclusiveRect{100, 100, 187, 219}, region);
    benchmark::DoNotOptimize(region.Row(0));
  }
  Imaging().Reset();
}
BENCHMARK(BM_CopyRegionOfSnapshot);

}  // namespace
}  // namespace morvane

BENCHMARK_MAIN();
