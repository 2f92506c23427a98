#include "practice/page_zoom.h"

#include <cstdint>

namespace morvane::practice {
namespace {

// Floor division for a possibly negative numerator and a positive denominator.
int64_t FloorDiv(int64_t a, int64_t b) {
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

}  // namespace

bool PageZoom::ZoomIn() {
  for (int level : kLevels) {
    if (level > percent_) {
      percent_ = level;
      return true;
    }
  }
  return false;
}

bool PageZoom::ZoomOut() {
  for (auto it = kLevels.rbegin(); it != kLevels.rend(); ++it) {
    if (*it < percent_) {
      percent_ = *it;
      return true;
    }
  }
  return false;
}

Point PageZoom::ViewToPage(Point view) const {
  return {static_cast<int32_t>(FloorDiv(int64_t{view.x} * 100, percent_)),
          static_cast<int32_t>(FloorDiv(int64_t{view.y} * 100, percent_))};
}

Point PageZoom::PageToView(Point page) const {
  // The smallest v with floor(v * 100 / zoom) >= page.
  return {static_cast<int32_t>(-FloorDiv(-int64_t{page.x} * percent_, 100)),
          static_cast<int32_t>(-FloorDiv(-int64_t{page.y} * percent_, 100))};
}

}  // namespace morvane::practice
