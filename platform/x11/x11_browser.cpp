#include "platform/x11/x11_browser.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

namespace morvane::x11 {
namespace {

// Lower-case WM_CLASS class names of the Chromium family; the tabbed windows' instance names
// start with the same words (Chromium adds the profile directory: "chromium (/tmp/profile)").
constexpr std::string_view kChromiumFamilies[] = {
    "chromium", "google-chrome", "chrome", "microsoft-edge", "brave-browser", "vivaldi",
};
constexpr std::string_view kFirefoxFamilies[] = {"firefox", "navigator"};

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

bool StartsWithAny(const std::string& text, const std::string_view* first,
                   const std::string_view* last) {
  return std::any_of(first, last,
                     [&](std::string_view prefix) { return text.starts_with(prefix); });
}

// Whether row `y` has one colour throughout (the unused fourth byte ignored).
bool RowIsUniform(const uint8_t* pixels, int32_t width, int32_t stride, int32_t y) {
  const uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * stride;
  for (int32_t x = 1; x < width; ++x) {
    if (std::memcmp(row, row + 4 * x, 3) != 0) return false;
  }
  return true;
}

bool SameColour(const uint8_t* pixels, int32_t stride, int32_t y1, int32_t y2) {
  return std::memcmp(pixels + static_cast<std::ptrdiff_t>(y1) * stride,
                     pixels + static_cast<std::ptrdiff_t>(y2) * stride, 3) == 0;
}

}  // namespace

BrowserKind ClassifyBrowser(std::string_view instance, std::string_view windowClass) {
  const std::string lowerClass = Lower(windowClass);
  const std::string lowerInstance = Lower(instance);
  if (StartsWithAny(lowerClass, std::begin(kChromiumFamilies), std::end(kChromiumFamilies))) {
    const bool tabbed =
        StartsWithAny(lowerInstance, std::begin(kChromiumFamilies), std::end(kChromiumFamilies));
    return tabbed ? BrowserKind::kChromiumTabbed : BrowserKind::kChromiumApp;
  }
  if (StartsWithAny(lowerClass, std::begin(kFirefoxFamilies), std::end(kFirefoxFamilies)) ||
      (lowerClass.empty() &&
       StartsWithAny(lowerInstance, std::begin(kFirefoxFamilies), std::end(kFirefoxFamilies)))) {
    return BrowserKind::kFirefox;
  }
  return BrowserKind::kNone;
}

BrowserFamily FamilyOf(BrowserKind kind) {
  switch (kind) {
    case BrowserKind::kChromiumTabbed:
    case BrowserKind::kChromiumApp:
      return BrowserFamily::kChromium;
    case BrowserKind::kFirefox:
      return BrowserFamily::kFirefox;
    case BrowserKind::kNone:
      break;
  }
  return BrowserFamily::kOther;
}

std::optional<int32_t> FindPageTop(const uint8_t* pixels, int32_t width, int32_t rows,
                                   int32_t stride) {
  if (pixels == nullptr || width <= 0 || rows < 3) return std::nullopt;
  bool passedControls = false;
  bool previousUniform = RowIsUniform(pixels, width, stride, 0);
  // The page needs at least one row below the separator.
  for (int32_t y = 1; y + 1 < rows; ++y) {
    const bool uniform = RowIsUniform(pixels, width, stride, y);
    if (!uniform) {
      passedControls = true;
    } else if (passedControls && previousUniform && !SameColour(pixels, stride, y - 1, y)) {
      return y + 1;
    }
    previousUniform = uniform;
  }
  return std::nullopt;
}

std::optional<int32_t> ScaleFromResources(std::string_view resources) {
  constexpr std::string_view kKey = "Xft.dpi:";
  std::size_t start = 0;
  while (start < resources.size()) {
    std::size_t end = resources.find('\n', start);
    if (end == std::string_view::npos) end = resources.size();
    const std::string_view line = resources.substr(start, end - start);
    start = end + 1;
    if (!line.starts_with(kKey)) continue;
    // The value: a number of dots per inch, possibly with a fraction ("120", "144.0").
    const std::string value(line.substr(kKey.size()));
    char* rest = nullptr;
    const double dpi = std::strtod(value.c_str(), &rest);
    if (rest == value.c_str() || !(dpi >= 24.0 && dpi <= 960.0)) return std::nullopt;
    return static_cast<int32_t>(dpi * 100.0 / 96.0 + 0.5);
  }
  return std::nullopt;
}

std::optional<int32_t> ScaleFromChromiumPageTop(int32_t pageTop) {
  constexpr struct {
    int32_t pageTop;
    int32_t scalePercent;
  } kTops[] = {{87, 100}, {109, 125}, {131, 150}, {152, 175}, {174, 200}};
  for (const auto& top : kTops) {
    if (pageTop >= top.pageTop - 1 && pageTop <= top.pageTop + 1) return top.scalePercent;
  }
  return std::nullopt;
}

int32_t SnapChromiumPageTop(int32_t pageTop) {
  constexpr int32_t kFractionalTops[] = {109, 131, 152};  // 125, 150 and 175 %
  for (const int32_t top : kFractionalTops) {
    if (pageTop >= top - 1 && pageTop <= top + 1) return top;
  }
  return pageTop;
}

int32_t ChromiumPageExtent(int32_t client, int32_t inner, int32_t scalePercent) {
  if (scalePercent <= 0 || inner <= 0 || client < inner) return inner;
  const int64_t s = scalePercent;
  const int64_t clientOwn = (static_cast<int64_t>(client) * 100 + s - 1) / s;  // up
  const int64_t frameOwn =
      ((static_cast<int64_t>(client) - inner) * 100 * 2 + s) / (2 * s);  // nearest
  const int64_t pageOwn = clientOwn - frameOwn;
  if (pageOwn <= 0) return inner;
  return static_cast<int32_t>((pageOwn * s + 99) / 100);  // up
}

}  // namespace morvane::x11
