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

PageZoom::Ratio PageZoom::DevicePixelRatio() const {
  // Chromium's 33 % and 67 % levels are the thirds 1/3 and 2/3.
  int64_t numerator = percent_;
  int64_t denominator = 100;
  if (percent_ == 33 || percent_ == 67) {
    numerator = percent_ == 33 ? 1 : 2;
    denominator = 3;
  }
  return {numerator * scalePercent_, denominator * 100};
}

bool PageZoom::IsOneToOne() const {
  const Ratio r = DevicePixelRatio();
  return r.numerator == r.denominator;
}

Point PageZoom::ViewToPage(Point view) const {
  const Ratio r = DevicePixelRatio();
  return {static_cast<int32_t>(FloorDiv(int64_t{view.x} * r.denominator, r.numerator)),
          static_cast<int32_t>(FloorDiv(int64_t{view.y} * r.denominator, r.numerator))};
}

Point PageZoom::PageToView(Point page) const {
  // The smallest v with floor(v / ratio) >= page.
  const Ratio r = DevicePixelRatio();
  return {static_cast<int32_t>(-FloorDiv(-int64_t{page.x} * r.numerator, r.denominator)),
          static_cast<int32_t>(-FloorDiv(-int64_t{page.y} * r.numerator, r.denominator))};
}

}  // namespace morvane::practice
