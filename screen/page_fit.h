// Sizing a browser window so that its page area becomes the size the game needs. Only the browser
// knows how much of its window its frame, tabs and toolbar take, so each step resizes the window by
// the difference between the page area measured now and the wanted one, and the next step measures
// again: a browser that rounds sizes, keeps a minimum size or refuses to change gets there in a few
// steps or is seen to stay where it is.
//
// On a display scaled by a fraction (125 %, 150 %) the browser lays its window out in its own
// larger pixels, so one window pixel more moves the page area by 0, 1 or 2 pixels and some page
// widths or heights are never shown. Every measured pair (window extent, page extent) is kept
// while the fit runs: a step that would go back to an extent already measured tries the
// neighbouring extents instead, and when the two neighbours of the wanted size have both been
// measured without it, the fit settles on the smallest larger page area (the game is drawn at the
// page's top-left corner and reads the same with a spare column or row).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/geometry.h"

namespace morvane {

// The page area the game is read in.
constexpr Size kWantedPageSize{848, 600};
// A first correction of the height leaves the page this much narrower than wanted; the following
// step widens it to the exact width.
constexpr int32_t kFirstWidthShortfall = 5;
// Steps that may be taken from one size of the window before the browser is taken to refuse: the
// two of an ordinary fit, a few more for a browser that rounds, and a step each way to the
// neighbouring sizes of a browser whose page skips the wanted size.
constexpr int32_t kMaxPageFitSteps = 8;

// Measurements kept per fit (the oldest goes first).
constexpr size_t kMaxPageFitTrials = 16;

// One measurement of the fit: the window's outer size and its page area then.
struct PageFitTrial {
  Size window;
  Size page;
};

// What the fit does next.
struct PageFitStep {
  enum class Kind {
    kFitted,   // the page area has the wanted size
    kSettled,  // the browser shows no window size with the wanted page area; this one is the
               // nearest larger one
    kResize,   // resize the window to `window`
  };
  Kind kind = Kind::kFitted;
  Size window{0, 0};
};

// The next step from the window's outer size and its page area measured now, and the earlier
// measurements of this fit (`tried`; empty for a first correction).
PageFitStep NextPageFitStep(Size window, Size page, std::span<const PageFitTrial> tried,
                            Size wanted = kWantedPageSize);

// The window's next outer size, from its outer size and its page area measured now; nullopt when
// the page area already has the wanted size. The first correction of a fit.
std::optional<Size> NextWindowSize(Size window, Size page, Size wanted = kWantedPageSize);

// Why a page area stays other than wanted.
enum class PageFitProblem {
  kNone,
  kScreenTooSmall,  // the window would not fit on the screen's work area
  kBrowserRefuses,  // the browser kept its size (maximised and locked, a minimum size, ...)
};

// The status line that says so: e.g. "Page area 700x500 - cannot make it 848x600 (screen too
// small)". Empty for kNone.
std::string PageFitProblemText(PageFitProblem problem, Size page);

// Where a window of `size` whose top-left corner is at `at` must go so that it lies inside
// `workArea` as far as it can (its top-left corner kept on the work area when it is larger).
Point PlaceInside(Point at, Size size, const Rect& workArea);

}  // namespace morvane
