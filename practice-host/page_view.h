// The practice page as a browser shows it in its page area: the 848 x 600 render at the area's
// top-left corner at the current zoom (nearest-neighbour scaling), the site's page colour beyond
// it; and page-area pixels taken back through the zoom to page pixels for mouse input.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/geometry.h"
#include "practice/framebuffer.h"
#include "practice/page_zoom.h"

namespace morvane::practice_host {

// The site's page colour, shown where the page's own picture ends.
constexpr Color kPageBackground = MakeColor(236, 239, 244);

using practice::PageZoom;

// Draws `page` into `out`, a page area of `width` x `height` pixels, as rows of 32-bit pixels
// (blue, green, red, 0), top row first.
void PaintPageArea(const practice::Framebuffer& page, const PageZoom& zoom, int32_t width,
                   int32_t height, std::vector<uint32_t>& out);

}  // namespace morvane::practice_host
