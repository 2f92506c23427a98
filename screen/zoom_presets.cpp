#include "screen/zoom_presets.h"

namespace morvane {
namespace {

struct Preset {
  int32_t scalePercent;
  int32_t steps;
};

// Chromium's levels below 100 %: 90, 80, 75, 67 (2/3), 50, 33 (1/3), 25.
constexpr Preset kChromiumPresets[] = {{100, 0}, {125, 2}, {150, 4}, {200, 5}};
// Firefox's: 90, 80, 67 (0.67, not 2/3), 50, 30.
constexpr Preset kFirefoxPresets[] = {{100, 0}, {125, 2}, {200, 4}};
constexpr Preset kOtherPresets[] = {{100, 0}};

template <std::size_t N>
std::optional<int32_t> StepsIn(const Preset (&presets)[N], int32_t scalePercent) {
  for (const Preset& preset : presets) {
    if (preset.scalePercent == scalePercent) return preset.steps;
  }
  return std::nullopt;
}

template <std::size_t N>
std::string AdviceFrom(const Preset (&presets)[N]) {
  std::string text = "Set display scaling to ";
  for (std::size_t i = 0; i < N; ++i) {
    if (i > 0) text += i + 1 == N ? " or " : ", ";
    text += std::to_string(presets[i].scalePercent);
  }
  return text + " %";
}

}  // namespace

std::optional<int32_t> ZoomOutStepsForScale(BrowserFamily family, int32_t scalePercent) {
  if (scalePercent <= 0) return 0;
  switch (family) {
    case BrowserFamily::kChromium:
      return StepsIn(kChromiumPresets, scalePercent);
    case BrowserFamily::kFirefox:
      return StepsIn(kFirefoxPresets, scalePercent);
    case BrowserFamily::kInternetExplorer:
    case BrowserFamily::kOther:
      break;
  }
  return StepsIn(kOtherPresets, scalePercent);
}

std::string ScaleAdviceText(BrowserFamily family) {
  switch (family) {
    case BrowserFamily::kChromium:
      return AdviceFrom(kChromiumPresets);
    case BrowserFamily::kFirefox:
      return AdviceFrom(kFirefoxPresets);
    case BrowserFamily::kInternetExplorer:
    case BrowserFamily::kOther:
      break;
  }
  return AdviceFrom(kOtherPresets);
}

}  // namespace morvane
