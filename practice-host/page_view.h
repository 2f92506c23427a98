// The practice page as a browser shows it in its page area: the 848 x 600 render at the area's
// top-left corner at the current zoom (nearest-neighbour scaling), the site's page colour beyond
// it; and page-area pixels taken back through the zoom to page pixels for mouse input.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/geometry.h"
#include "practice/framebuffer.h"

namespace morvane::practice_host {

// The site's page colour, shown where the page's own picture ends.
constexpr Color kPageBackground = MakeColor(236, 239, 244);

class PageZoom {
 public:
  // The zoom levels a Chromium browser steps through, in percent.
  static constexpr std::array<int, 17> kLevels = {25,  33,  50,  67,  75,  80,  90,  100, 110,
                                                  125, 150, 175, 200, 250, 300, 400, 500};

  int Percent() const { return percent_; }
  // One level up or down from the current zoom; false (unchanged) at the end of the levels.
  bool ZoomIn();
  bool ZoomOut();
  void Reset() { percent_ = 100; }

  // The page pixel under a page-area pixel (floor of view * 100 / zoom).
  Point ViewToPage(Point view) const;

 private:
  int percent_ = 100;
};

// Draws `page` into `out`, a page area of `width` x `height` pixels, as rows of 32-bit pixels
// (blue, green, red, 0), top row first.
void PaintPageArea(const practice::Framebuffer& page, const PageZoom& zoom, int32_t width,
                   int32_t height, std::vector<uint32_t>& out);

}  // namespace morvane::practice_host
