#include "tools/make-pictures/window_skin.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "practice/framebuffer.h"
#include "tools/make-pictures/label_font.h"
#include "tools/make-pictures/raster.h"

namespace morvane::pictures {

using practice::FillRect;
using practice::Framebuffer;
using practice::Mix;

namespace {

constexpr Color kWhite = MakeColor(255, 255, 255);
constexpr Color kChromeTop = MakeColor(54, 59, 73);
constexpr Color kChromeBottom = MakeColor(32, 35, 45);
constexpr Color kChromeEdge = MakeColor(18, 20, 26);
constexpr Color kChromeHighlight = MakeColor(80, 87, 104);
constexpr Color kRecess = MakeColor(16, 18, 24);
constexpr Color kRecessLight = MakeColor(70, 76, 92);
constexpr Color kScreen = MakeColor(234, 238, 243);
constexpr Color kScreenShade = MakeColor(206, 212, 221);
constexpr Color kBarFill = MakeColor(23, 26, 33);
constexpr Color kStripFill = MakeColor(19, 21, 27);
constexpr Color kBarDivider = MakeColor(54, 60, 74);

// A sunken frame: dark along the top and left, light along the bottom and right.
void SunkenFrame(Framebuffer& fb, const InclusiveRect& r) {
  FillRect(fb, {r.left, r.top, r.right, r.top}, kRecess);
  FillRect(fb, {r.left, r.top, r.left, r.bottom}, kRecess);
  FillRect(fb, {r.left, r.bottom, r.right, r.bottom}, kRecessLight);
  FillRect(fb, {r.right, r.top + 1, r.right, r.bottom}, kRecessLight);
}

bool InsideRounded(const InclusiveRect& r, int32_t radius, int32_t x, int32_t y) {
  if (x < r.left || x > r.right || y < r.top || y > r.bottom) return false;
  const int32_t cx = std::clamp(x, r.left + radius, r.right - radius);
  const int32_t cy = std::clamp(y, r.top + radius, r.bottom - radius);
  const int64_t dx = x - cx;
  const int64_t dy = y - cy;
  return dx * dx + dy * dy <= static_cast<int64_t>(radius) * radius;
}

// Rows blend from `top` to `bottom` inside the rounded rectangle.
void FillRoundGradient(Framebuffer& fb, const InclusiveRect& r, int32_t radius, Color top,
                       Color bottom) {
  const int32_t span = std::max(r.bottom - r.top, 1);
  for (int32_t y = r.top; y <= r.bottom; ++y) {
    const Color c = Mix(top, bottom, y - r.top, span);
    for (int32_t x = r.left; x <= r.right; ++x) {
      if (InsideRounded(r, radius, x, y)) fb.Set(x, y, c);
    }
  }
}

void FillRounded(Framebuffer& fb, const InclusiveRect& r, int32_t radius, Color c) {
  FillRoundGradient(fb, r, radius, c, c);
}

// ---- Button symbols, each drawn in a box with its top-left at (x, y). ----

enum class Symbol { kPlayTwice, kStop, kEye, kPlay, kUp, kDown };

constexpr int32_t kSymbolHeight = 9;

int32_t SymbolWidth(Symbol s) {
  switch (s) {
    case Symbol::kPlayTwice:
      return 11;
    case Symbol::kEye:
      return 13;
    case Symbol::kStop:
      return 8;
    default:
      return 9;
  }
}

// A triangle pointing right, `width` columns wide and 9 rows tall.
void RightTriangle(Framebuffer& fb, int32_t x, int32_t y, int32_t width, Color c) {
  for (int32_t row = 0; row < kSymbolHeight; ++row) {
    const int32_t reach = (4 - std::abs(row - 4)) * width / 4;
    if (reach > 0) FillRect(fb, {x, y + row, x + reach - 1, y + row}, c);
  }
}

void DrawSymbol(Framebuffer& fb, int32_t x, int32_t y, Symbol s, Color c) {
  switch (s) {
    case Symbol::kPlayTwice:
      RightTriangle(fb, x, y, 6, c);
      RightTriangle(fb, x + 5, y, 6, c);
      break;
    case Symbol::kPlay:
      RightTriangle(fb, x + 1, y, 7, c);
      break;
    case Symbol::kStop:
      FillRect(fb, {x, y + 1, x + 7, y + 8}, c);
      break;
    case Symbol::kUp:
    case Symbol::kDown:
      for (int32_t row = 0; row < 5; ++row) {
        const int32_t yy = s == Symbol::kUp ? y + 2 + row : y + 6 - row;
        FillRect(fb, {x + 4 - row, yy, x + 4 + row, yy}, c);
      }
      break;
    case Symbol::kEye: {
      // An almond outline (its boundary pixels) around a round pupil.
      auto almond = [](int32_t u, int32_t v) {
        return std::abs(v) * 42 <= 4 * (42 - u * u) && std::abs(u) <= 6;
      };
      for (int32_t v = -4; v <= 4; ++v) {
        for (int32_t u = -6; u <= 6; ++u) {
          const bool ring = almond(u, v) && (!almond(u, v - 1) || !almond(u, v + 1) ||
                                             !almond(u - 1, v) || !almond(u + 1, v));
          if (ring || u * u + v * v <= 4) fb.Set(x + 6 + u, y + 4 + v, c);
        }
      }
      break;
    }
  }
}

struct ButtonTheme {
  Color top;
  Color bottom;
  Color outline;
};

constexpr ButtonTheme kGreen = {MakeColor(78, 172, 98), MakeColor(36, 116, 58),
                                MakeColor(18, 64, 30)};
constexpr ButtonTheme kRed = {MakeColor(218, 88, 74), MakeColor(158, 42, 36),
                              MakeColor(92, 20, 16)};
constexpr ButtonTheme kBlue = {MakeColor(78, 144, 224), MakeColor(36, 90, 168),
                               MakeColor(18, 46, 96)};
constexpr ButtonTheme kSlate = {MakeColor(110, 118, 138), MakeColor(70, 77, 96),
                                MakeColor(30, 34, 44)};

enum class ButtonState { kNormal, kHot, kPressed, kDisabled };

Bitmap DrawButton(const ButtonTheme& theme, std::string_view label, Symbol symbol,
                  ButtonState state) {
  Framebuffer fb(kButtonWidth, kButtonHeight, kRecess);
  const InclusiveRect body = {0, 0, kButtonWidth - 1, kButtonHeight - 1};
  const InclusiveRect face = {1, 1, kButtonWidth - 2, kButtonHeight - 2};
  Color faceTop = theme.top;
  Color faceBottom = theme.bottom;
  Color outline = theme.outline;
  Color ink = kWhite;
  Color shadow = Mix(theme.bottom, MakeColor(0, 0, 0), 1, 2);
  bool highlight = true;
  int32_t shift = 0;
  switch (state) {
    case ButtonState::kNormal:
      break;
    case ButtonState::kHot:
      faceTop = Mix(theme.top, kWhite, 1, 5);
      faceBottom = Mix(theme.bottom, kWhite, 1, 6);
      outline = MakeColor(246, 204, 96);  // a warm rim while the pointer is over the button
      break;
    case ButtonState::kPressed:
      faceTop = Mix(theme.bottom, MakeColor(0, 0, 0), 1, 5);
      faceBottom = theme.top;
      highlight = false;
      shift = 1;
      break;
    case ButtonState::kDisabled:
      faceTop = MakeColor(96, 100, 110);
      faceBottom = MakeColor(74, 78, 88);
      outline = MakeColor(40, 43, 52);
      ink = MakeColor(156, 160, 170);
      shadow = faceTop;
      highlight = false;
      break;
  }
  FillRounded(fb, body, 5, outline);
  FillRoundGradient(fb, face, 4, faceTop, faceBottom);
  if (highlight) {
    FillRect(fb, {face.left + 4, face.top, face.right - 4, face.top}, Mix(faceTop, kWhite, 2, 5));
  }
  // Symbol and label, centred together.
  const int32_t gap = 6;
  const int32_t width = SymbolWidth(symbol) + gap + LabelWidth(label);
  const int32_t left = (kButtonWidth - width) / 2 + shift;
  const int32_t top = (kButtonHeight - kLabelFontHeight) / 2 + shift;
  if (shadow != faceTop) {
    DrawSymbol(fb, left, top + 1, symbol, shadow);
    DrawLabel(fb, left + SymbolWidth(symbol) + gap, top + 1, label, shadow);
  }
  DrawSymbol(fb, left, top, symbol, ink);
  DrawLabel(fb, left + SymbolWidth(symbol) + gap, top, label, ink);
  return ToBitmap(fb);
}

struct ButtonSet {
  uint16_t ids[4];  // normal, hot, pressed, disabled
  const char* name;
  const char* label;
  Symbol symbol;
  ButtonTheme theme;
};

}  // namespace

ResourceBitmap DrawSkin() {
  Framebuffer fb(kSkinWidth, kSkinHeight, kChromeBottom);
  const InclusiveRect all = {0, 0, kSkinWidth - 1, kSkinHeight - 1};
  practice::FillVerticalGradient(fb, all, kChromeTop, kChromeBottom);
  practice::StrokeRect(fb, all, kChromeEdge);
  FillRect(fb, {1, 1, kSkinWidth - 2, 1}, kChromeHighlight);

  // Display panel: a light screen sunk into the chrome, a faint shade under its top edge.
  SunkenFrame(fb, kDisplayPanel);
  const InclusiveRect screen = {kDisplayPanel.left + 1, kDisplayPanel.top + 1,
                                kDisplayPanel.right - 1, kDisplayPanel.bottom - 1};
  FillRect(fb, screen, kScreen);
  FillRect(fb, {screen.left, screen.top, screen.right, screen.top}, kScreenShade);
  FillRect(fb, {screen.left, screen.top, screen.left, screen.bottom}, kScreenShade);

  // Statistics bar: two rows of white text, games and wins on the left, a divider in the middle.
  FillRounded(fb, kStatisticsBar, 3, kBarFill);
  FillRect(fb,
           {kStatisticsBar.left + 3, kStatisticsBar.bottom, kStatisticsBar.right - 3,
            kStatisticsBar.bottom},
           kRecessLight);
  // The cells of the two columns meet at x 111/112: the divider between them stays dark enough
  // for white text to cross it.
  FillRect(fb, {111, kStatisticsBar.top + 4, 111, kStatisticsBar.bottom - 4}, kBarDivider);

  // Button wells: a dark rim one pixel around each button.
  for (const Point& p : kButtonPlaces) {
    FillRounded(fb, {p.x - 1, p.y - 1, p.x + kButtonWidth, p.y + kButtonHeight}, 6, kRecess);
    FillRect(fb, {p.x + 4, p.y + kButtonHeight, p.x + kButtonWidth - 5, p.y + kButtonHeight},
             kRecessLight);
  }

  // Status strip along the bottom: the state text, a divider, the elapsed time.
  // It runs to the window's edges (the elapsed time's cell reaches the right edge), so only its
  // top and bottom are framed.
  FillRect(fb, kStatusStrip, kStripFill);
  FillRect(fb, {kStatusStrip.left, kStatusStrip.top, kStatusStrip.right, kStatusStrip.top},
           kRecess);
  FillRect(fb, {kStatusStrip.left, kStatusStrip.bottom, kStatusStrip.right, kStatusStrip.bottom},
           kRecessLight);
  FillRect(fb, {161, kStatusStrip.top + 4, 161, kStatusStrip.bottom - 4}, kRecessLight);
  return {156, "skin", ToBitmap(fb)};
}

ResourceBitmap DrawHintMarker() {
  constexpr int32_t kSize = 23;
  Framebuffer fb(kSize, kSize, kWhite);
  // A triangle pointing down: 21 pixels wide at row 3, its tip at row 20.
  auto inside = [](int32_t x, int32_t y) {
    if (y < 3 || y > 20) return false;
    const int32_t half = ((20 - y) * 10 + 8) / 17;
    return std::abs(x - 11) <= half;
  };
  for (int32_t y = 0; y < kSize; ++y) {
    for (int32_t x = 0; x < kSize; ++x) {
      if (!inside(x, y)) continue;
      const bool edge =
          !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
      Color c = MakeColor(222, 34, 30);
      if (edge) {
        c = MakeColor(128, 8, 8);
      } else if (y <= 5) {
        c = MakeColor(250, 96, 84);  // a lighter top edge, so that it reads as raised
      }
      fb.Set(x, y, c);
    }
  }
  return {158, "hint_marker", ToBitmap(fb)};
}

std::vector<ResourceBitmap> DrawButtons() {
  const ButtonSet sets[] = {
      {{138, 139, 140, 160}, "collapse", "COLLAPSE", Symbol::kUp, kSlate},
      {{141, 142, 143, 161}, "expand", "EXPAND", Symbol::kDown, kSlate},
      {{144, 145, 146, 162}, "play_hint", "PLAY HINT", Symbol::kPlay, kBlue},
      {{147, 148, 149, 163}, "show_hint", "SHOW HINT", Symbol::kEye, kBlue},
      {{150, 151, 152, 164}, "autoplay", "AUTOPLAY", Symbol::kPlayTwice, kGreen},
      {{153, 154, 155, 159}, "stop", "STOP", Symbol::kStop, kRed},
  };
  const ButtonState states[4] = {ButtonState::kNormal, ButtonState::kHot, ButtonState::kPressed,
                                 ButtonState::kDisabled};
  const char* stateNames[4] = {"normal", "hot", "pressed", "disabled"};
  std::vector<ResourceBitmap> out;
  for (const ButtonSet& set : sets) {
    for (int i = 0; i < 4; ++i) {
      out.push_back({set.ids[i], std::string(set.name) + "_" + stateNames[i],
                     DrawButton(set.theme, set.label, set.symbol, states[i])});
    }
  }
  std::sort(out.begin(), out.end(),
            [](const ResourceBitmap& a, const ResourceBitmap& b) { return a.id < b.id; });
  return out;
}

}  // namespace morvane::pictures
