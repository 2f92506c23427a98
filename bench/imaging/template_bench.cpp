// Template searches of the sizes, tolerances and percentages the screen reader uses, over an
// 848 x 600 region: uniform felt, random noise, a white area that a white template nearly matches
// (its last pixel off for an exact search, one pixel more than the allowance off for a fuzzy one),
// and a region tiled with the template's own colours out of place. The production search runs
// beside the literal reference search.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "imaging/capture.h"
#include "imaging/template_match.h"
#include "tests/common/literal_template_search.h"

namespace morvane {
namespace {

constexpr int32_t kRegionWidth = 848;
constexpr int32_t kRegionHeight = 600;
constexpr Color kFelt = MakeColor(69, 115, 83);
constexpr Color kWhite = MakeColor(255, 255, 255);

struct TemplateUse {
  const char* name;
  int32_t width;
  int32_t height;
  int32_t tolerance;
  int32_t percent;  // -1: exact search
  Color ink;        // the template's main colour besides white
};

constexpr TemplateUse kUses[] = {
    {"anchor_15x9", 15, 9, 25, -1, MakeColor(110, 70, 40)},
    {"dimmed_anchor_19x8", 19, 8, 25, -1, MakeColor(55, 35, 20)},
    {"home_icon_23x23", 23, 23, 45, 15, MakeColor(41, 44, 55)},
    {"continue_85x8", 85, 8, 55, 20, MakeColor(30, 90, 200)},
    {"continue_game_78x9", 78, 9, 55, 20, MakeColor(30, 90, 200)},
    {"continue_game_83x8", 83, 8, 55, 20, MakeColor(30, 90, 200)},
    {"back_to_game_82x9", 82, 9, 55, 20, MakeColor(30, 90, 200)},
    {"back_to_game_83x9", 83, 9, 55, 20, MakeColor(30, 90, 200)},
    {"control3_36x7", 36, 7, 25, -1, MakeColor(240, 190, 170)},
    {"control4_23x14", 23, 14, 25, -1, MakeColor(120, 170, 230)},
    {"control5_40x12", 40, 12, 75, 20, MakeColor(20, 30, 90)},
    {"deal_40x6", 40, 6, 45, 10, MakeColor(250, 240, 160)},
    {"card_edge_11x3", 11, 3, 40, -1, MakeColor(200, 200, 200)},
};

enum class Background { kFelt, kNoise, kWhiteNearMiss, kLookalike, kSpeckled };

Bitmap MakeRegion(Background background) {
  Bitmap region = Bitmap::Create(kRegionWidth, kRegionHeight, 32);
  if (background == Background::kNoise) {
    std::mt19937 rng(848600);
    for (int32_t y = 0; y < kRegionHeight; ++y)
      for (int32_t x = 0; x < kRegionWidth; ++x) region.SetPixel(x, y, rng() & 0xFFFFFF);
  } else {
    region.Fill(background == Background::kFelt ? kFelt : kWhite);
  }
  return region;
}

// The template's own content mirrored and tiled over the region: the colours are everywhere in
// the template's proportions, but nowhere in its arrangement.
Bitmap MakeLookalikeRegion(const Bitmap& templ) {
  Bitmap region = Bitmap::Create(kRegionWidth, kRegionHeight, 32);
  const int32_t w = templ.Width(), h = templ.Height();
  for (int32_t y = 0; y < kRegionHeight; ++y)
    for (int32_t x = 0; x < kRegionWidth; ++x)
      region.SetPixel(x, y, templ.GetPixel(w - 1 - x % w, y % h));
  return region;
}

// White with dark specks on a grid fine enough that every window holds one (exact search) or one
// more than the allowance (fuzzy search): an all-white template nearly matches everywhere.
Bitmap MakeSpeckledRegion(const TemplateUse& use) {
  Bitmap region = Bitmap::Create(kRegionWidth, kRegionHeight, 32);
  region.Fill(kWhite);
  const int32_t specks =
      use.percent < 0 ? 1 : FuzzyAllowance(use.percent, use.width, use.height) + 1;
  const int32_t rows = std::min(use.height, specks);   // speck rows in every window
  const int32_t columns = (specks + rows - 1) / rows;  // speck columns in every window
  const int32_t pitchY = use.height / rows;
  const int32_t pitchX = std::max(1, use.width / columns);
  for (int32_t y = 0; y < kRegionHeight; y += pitchY)
    for (int32_t x = 0; x < kRegionWidth; x += pitchX) region.SetPixel(x, y, MakeColor(20, 20, 20));
  return region;
}

// Picture-like content: white with strokes of the ink colour and a few blended edge pixels.
Bitmap MakeContentTemplate(const TemplateUse& use) {
  Bitmap templ = Bitmap::Create(use.width, use.height, 32);
  std::mt19937 rng(static_cast<uint32_t>(use.width * 1000 + use.height));
  for (int32_t y = 0; y < use.height; ++y) {
    for (int32_t x = 0; x < use.width; ++x) {
      const uint32_t r = rng() % 10;
      Color c = kWhite;
      if (r < 3) c = use.ink;
      if (r == 3) {  // a blend of ink and white
        c = MakeColor(static_cast<uint8_t>((RedOf(use.ink) + 255) / 2),
                      static_cast<uint8_t>((GreenOf(use.ink) + 255) / 2),
                      static_cast<uint8_t>((BlueOf(use.ink) + 255) / 2));
      }
      templ.SetPixel(x, y, c);
    }
  }
  return templ;
}

// White, except for the pixels that make it just fail on white: the last pixel for an exact
// search, the last allowance + 1 pixels (in reading order) for a fuzzy one, each off by just
// more than the tolerance in one channel.
Bitmap MakeNearMissTemplate(const TemplateUse& use) {
  Bitmap templ = Bitmap::Create(use.width, use.height, 32);
  templ.Fill(kWhite);
  const int32_t pixels = use.width * use.height;
  const int32_t off = use.percent < 0 ? 1 : FuzzyAllowance(use.percent, use.width, use.height) + 1;
  for (int32_t i = 0; i < off; ++i) {
    const int32_t n = pixels - 1 - i;
    const int delta = use.tolerance + 1 + i % 5;
    const int channel = i % 3;
    const uint8_t v = static_cast<uint8_t>(255 - delta);
    templ.SetPixel(
        n % use.width, n / use.width,
        MakeColor(channel == 0 ? v : 255, channel == 1 ? v : 255, channel == 2 ? v : 255));
  }
  return templ;
}

using SearchFn = bool (*)(const Bitmap&, const Bitmap&, Point&, int32_t);

bool Production(const Bitmap& image, const Bitmap& templ, Point& out, int32_t percent) {
  return percent < 0 ? FindTemplate(image, templ, out)
                     : FindTemplateFuzzy(image, templ, out, percent);
}
bool Literal(const Bitmap& image, const Bitmap& templ, Point& out, int32_t percent) {
  return percent < 0 ? testing::LiteralFindTemplate(image, templ, out)
                     : testing::LiteralFindTemplateFuzzy(image, templ, out, percent);
}

void RunSearch(benchmark::State& state, const TemplateUse& use, Background background,
               SearchFn search) {
  Bitmap templ;
  Bitmap region;
  switch (background) {
    case Background::kWhiteNearMiss:
      templ = MakeNearMissTemplate(use);
      region = MakeRegion(background);
      break;
    case Background::kLookalike:
      templ = MakeContentTemplate(use);
      region = MakeLookalikeRegion(templ);
      break;
    case Background::kSpeckled:
      templ = Bitmap::Create(use.width, use.height, 32);
      templ.Fill(kWhite);
      region = MakeSpeckledRegion(use);
      break;
    default:
      templ = MakeContentTemplate(use);
      region = MakeRegion(background);
      break;
  }
  Imaging().matchTolerance = use.tolerance;
  bool found = false;
  for (auto _ : state) {
    Point out;
    found = search(region, templ, out, use.percent);
    benchmark::DoNotOptimize(out);
  }
  Imaging().matchTolerance = 0;
  state.counters["found"] = found ? 1 : 0;
}

void RegisterAll() {
  const std::pair<Background, const char*> backgrounds[] = {
      {Background::kFelt, "felt"},
      {Background::kNoise, "noise"},
      {Background::kWhiteNearMiss, "white_near_miss"},
      {Background::kLookalike, "lookalike"},
      {Background::kSpeckled, "speckled"}};
  const std::pair<SearchFn, const char*> searches[] = {{&Production, "ours"},
                                                       {&Literal, "literal"}};
  for (const auto& [search, searchName] : searches) {
    for (const TemplateUse& use : kUses) {
      for (const auto& [background, backgroundName] : backgrounds) {
        const std::string name = std::string("Template/") + searchName + "/" + use.name + "/" +
                                 (use.percent < 0 ? "exact" : "fuzzy") + "/" + backgroundName;
        benchmark::RegisterBenchmark(name.c_str(), [&use, background = background,
                                                    search = search](benchmark::State& state) {
          RunSearch(state, use, background, search);
        })->Unit(benchmark::kMillisecond);
      }
    }
  }
}

}  // namespace
}  // namespace morvane

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  morvane::RegisterAll();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
