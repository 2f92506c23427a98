// Browsers on X are told apart by WM_CLASS and reported through the port as their browser family;
// a Chromium-family window also gets a page child (WindowRole::kBrowserPage) of the backend's own.
// Chromium draws its tab strip and toolbar inside its one X window, so the page child's rectangle
// is found in the window's pixels (see README.md).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/port.h"

namespace morvane::x11 {

enum class BrowserKind {
  kNone,
  kChromiumTabbed,  // a normal browser window: tab strip and toolbar above the page
  kChromiumApp,     // an --app or popup window: the page fills the window
  kFirefox,
};

// From the two WM_CLASS strings, the instance name and the class.
BrowserKind ClassifyBrowser(std::string_view instance, std::string_view windowClass);

// The port's browser family of a window of this kind.
BrowserFamily FamilyOf(BrowserKind kind);

// Chromium's tab strip and toolbar end in a one-pixel separator line across the window: a row of
// one colour right below a row of another single colour (the toolbar's lower margin), after the
// rows of tabs and buttons. `pixels` holds the top rows of the window between its side borders
// (four bytes a pixel, `stride` bytes a row); the answer is the first page row, or nothing when
// no such separator lies in these rows.
std::optional<int32_t> FindPageTop(const uint8_t* pixels, int32_t width, int32_t rows,
                                   int32_t stride);

// The display scale in percent that X resources set for the programs of a desktop: `Xft.dpi`
// against the 96 dots per inch of scale 100 (120 -> 125, 144 -> 150). `resources` is the text of
// the root window's RESOURCE_MANAGER property; nothing when it sets no usable Xft.dpi.
std::optional<int32_t> ScaleFromResources(std::string_view resources);

// The display scale that a tabbed Chromium window's own geometry reveals: its page starts on row
// 87, 109, 131, 152 or 174 below the top of its inner area at scales 100, 125, 150, 175 and 200
// (Chromium 156, no bookmark bar). Nothing for another first page row (one row either way is
// allowed for rounding).
std::optional<int32_t> ScaleFromChromiumPageTop(int32_t pageTop);

// The first page row of a tabbed Chromium window from the row found below its toolbar separator:
// at 125, 150 and 175 % the page starts part-way into a pixel row, and the row found may be that
// blended row or the next; a row within one of the table above is taken as the table's row (the
// first row the page covers whole). Any other row is kept.
int32_t SnapChromiumPageTop(int32_t pageTop);

// The width (or height) of the page Chromium draws in a window whose client area is `client`
// pixels wide and leaves `inner` of them between its borders (and below its toolbar), at display
// scale `scalePercent`. Chromium sizes the window in pixels of its own (the scale's multiple of
// ours), rounded up, takes its frame off in those pixels, and covers the page with whole pixels of
// ours, rounded up again: at 125 % the page may be a pixel or two larger than `inner`, and some
// sizes are never shown. `inner` itself at 100 % or an unknown scale (0).
int32_t ChromiumPageExtent(int32_t client, int32_t inner, int32_t scalePercent);

}  // namespace morvane::x11
