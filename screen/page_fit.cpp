#include "screen/page_fit.h"

#include <algorithm>

namespace morvane {

std::optional<Size> NextWindowSize(Size window, Size page, Size wanted) {
  const int32_t fitWidth = window.width - page.width + wanted.width;
  if (page.height != wanted.height) {
    return Size{fitWidth - kFirstWidthShortfall, window.height - page.height + wanted.height};
  }
  if (page.width > wanted.width) return Size{fitWidth - kFirstWidthShortfall, window.height};
  if (page.width < wanted.width) return Size{fitWidth, window.height};
  return std::nullopt;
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
