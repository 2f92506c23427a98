// Finding the practice page in a screenshot of the desktop: where its exact picture lies, and how
// large the browser's page area around it is. The page draws its canvas at the page area's
// top-left corner over a backdrop of one known colour; in a wider page area a copy of the
// canvas's last kRailWidth columns (the site's sidebar) stands at the right edge. So the
// backdrop below the canvas gives the area's height, and the backdrop to its right, plus the
// copy, its width.
#pragma once

#include <optional>

#include "imaging/bitmap.h"
#include "platform/geometry.h"

namespace morvane::e2e {

// The backdrop colour of the practice page (the body's background), 0x00BBGGRR.
constexpr Color kPageBackdrop = MakeColor(27, 29, 36);
// The width of the sidebar copy at the right edge of a page area wider than the canvas.
constexpr int32_t kRailWidth = 48;

// The top-left corner of the first place (rows top-down, then columns) where `picture` appears
// in `screen` pixel for pixel (red, green and blue exact); nothing when it appears nowhere.
std::optional<Point> FindPicture(const Bitmap& screen, const Bitmap& picture);

// The page area's size, given where the canvas (canvasSize) lies in the screenshot. Height: the
// canvas and the run of backdrop below it down its left column. Width: the canvas, the run of
// backdrop right of it along its last row and, when that run is followed by a copy of the row's
// last `railWidth` canvas pixels, that copy.
Size MeasurePageArea(const Bitmap& screen, Point canvasTopLeft, Size canvasSize,
                     int32_t railWidth = kRailWidth, Color backdrop = kPageBackdrop);

}  // namespace morvane::e2e
