// Sizing a browser window so that its page area becomes the size the game needs. Only the browser
// knows how much of its window its frame, tabs and toolbar take, so each step resizes the window by
// the difference between the page area measured now and the wanted one, and the next step measures
// again: a browser that rounds sizes, keeps a minimum size or refuses to change gets there in a few
// steps or is seen to stay where it is.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/geometry.h"

namespace morvane {

// The page area the game is read in.
constexpr Size kWantedPageSize{848, 600};
// A first correction of the height leaves the page this much narrower than wanted; the following
// step widens it to the exact width.
constexpr int32_t kFirstWidthShortfall = 5;
// Steps that may be taken from one size of the window before the browser is taken to refuse.
constexpr int32_t kMaxPageFitSteps = 4;

// The window's next outer size, from its outer size and its page area measured now; nullopt when
// the page area already has the wanted size.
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
