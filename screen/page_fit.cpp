#include "screen/page_fit.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <vector>

namespace morvane {

namespace {

// One axis (width or height) of a measurement: the window's extent and the page area's.
struct Extent {
  int32_t window;
  int32_t page;
};

struct AxisStep {
  PageFitStep::Kind kind;
  int32_t window;
};

// The next window extent along one axis. `measured` holds every extent measured in this fit, the
// current one included; `estimate` is where the arithmetic alone would go next.
AxisStep NextExtent(Extent now, int32_t wanted, int32_t estimate,
                    const std::vector<Extent>& measured) {
  using Kind = PageFitStep::Kind;
  if (now.page == wanted) return {Kind::kFitted, now.window};
  // An extent already seen to give the wanted page: go back to it (the nearest one).
  const Extent* exact = nullptr;
  for (const Extent& e : measured) {
    if (e.page == wanted && (exact == nullptr || std::abs(e.window - now.window) <
                                                     std::abs(exact->window - now.window))) {
      exact = &e;
    }
  }
  if (exact != nullptr) return {Kind::kResize, exact->window};
  const bool seen = std::any_of(measured.begin(), measured.end(),
                                [&](const Extent& e) { return e.window == estimate; });
  if (!seen) return {Kind::kResize, estimate};
  // The estimate was measured and missed: the wanted extent lies between the largest window that
  // gave a smaller page and the smallest that gave a larger one.
  int32_t below = std::numeric_limits<int32_t>::min();
  int32_t above = std::numeric_limits<int32_t>::max();
  for (const Extent& e : measured) {
    if (e.page < wanted) below = std::max(below, e.window);
    if (e.page > wanted) above = std::min(above, e.window);
  }
  if (above != std::numeric_limits<int32_t>::max() && above - below <= 1) {
    // Neighbouring windows give pages on both sides of the wanted one: the browser never shows
    // it. The nearest larger page area is kept.
    return {above == now.window ? Kind::kSettled : Kind::kResize, above};
  }
  const int32_t low = below == std::numeric_limits<int32_t>::min() ? below : below + 1;
  const int32_t high = above == std::numeric_limits<int32_t>::max() ? above : above - 1;
  return {Kind::kResize, std::clamp(estimate, low, high)};
}

}  // namespace

PageFitStep NextPageFitStep(Size window, Size page, std::span<const PageFitTrial> tried,
                            Size wanted) {
  using Kind = PageFitStep::Kind;
  std::vector<Extent> widths;
  std::vector<Extent> heights;
  for (const PageFitTrial& t : tried) {
    widths.push_back({t.window.width, t.page.width});
    heights.push_back({t.window.height, t.page.height});
  }
  widths.push_back({window.width, page.width});
  heights.push_back({window.height, page.height});

  int32_t widthEstimate = window.width - page.width + wanted.width;
  // The first correction of a fit: a height correction, or a narrowing, leaves the page a little
  // narrower than wanted, and the next step widens it to the exact width.
  if (tried.empty() && (page.height != wanted.height || page.width > wanted.width)) {
    widthEstimate -= kFirstWidthShortfall;
    if (page.width == wanted.width) {
      return {Kind::kResize, {widthEstimate, window.height - page.height + wanted.height}};
    }
  }
  const int32_t heightEstimate = window.height - page.height + wanted.height;
  const AxisStep w = NextExtent({window.width, page.width}, wanted.width, widthEstimate, widths);
  const AxisStep h =
      NextExtent({window.height, page.height}, wanted.height, heightEstimate, heights);
  if (w.kind == Kind::kResize || h.kind == Kind::kResize) {
    return {Kind::kResize, {w.window, h.window}};
  }
  if (w.kind == Kind::kFitted && h.kind == Kind::kFitted) return {Kind::kFitted, window};
  return {Kind::kSettled, window};
}

std::optional<Size> NextWindowSize(Size window, Size page, Size wanted) {
  const PageFitStep step = NextPageFitStep(window, page, {}, wanted);
  if (step.kind != PageFitStep::Kind::kResize) return std::nullopt;
  return step.window;
}

std::string PageFitProblemText(PageFitProblem problem, Size page) {
  if (problem == PageFitProblem::kNone) return {};
  std::string text = "Page area " + std::to_string(page.width) + "x" + std::to_string(page.height) +
                     " - cannot make it " + std::to_string(kWantedPageSize.width) + "x" +
                     std::to_string(kWantedPageSize.height);
  text += problem == PageFitProblem::kScreenTooSmall ? " (screen too small)"
                                                     : " (the browser keeps its size)";
  return text;
}

Point PlaceInside(Point at, Size size, const Rect& workArea) {
  const int32_t x = std::max(workArea.left, std::min(at.x, workArea.right - size.width));
  const int32_t y = std::max(workArea.top, std::min(at.y, workArea.bottom - size.height));
  return {x, y};
}

}  // namespace morvane
