// Finding the practice page in a screenshot of the desktop: where its exact picture lies, and how
// large the browser's page area around it is. The page draws its canvas at the page area's
// top-left corner over a backdrop of one known colour; in a wider page area a copy of the
// canvas's last kRailWidth columns (the site's sidebar) stands at the right edge, never over the
// canvas (a page area less than a copy wider shows only its first columns). So the backdrop below
// the canvas gives the area's height, and the backdrop to its right, plus the copy, its width.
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

// Where `picture`, drawn `scale` times its size by another program (smoothed or not), appears
// in `screen`: the top-left corner of the closest place whose colours differ from the picture
// scaled by area averaging by at most `tolerance` per channel on average; nothing when none does.
// Returns the scaled size too.
struct ScaledMatch {
  Point at;
  Size size;
};
std::optional<ScaledMatch> FindScaledPicture(const Bitmap& screen, const Bitmap& picture,
                                             double scale, int32_t tolerance = 24);

// The page area's size, given where the canvas (canvasSize) lies in the screenshot. Height: the
// canvas and the run of backdrop below it down its left column. Width: the canvas, the run of
// backdrop right of it along its last row and the columns after that run that copy the canvas's
// last `railWidth` columns in order (all of them, or as many as show before the right edge).
Size MeasurePageArea(const Bitmap& screen, Point canvasTopLeft, Size canvasSize,
                     int32_t railWidth = kRailWidth, Color backdrop = kPageBackdrop);

}  // namespace morvane::e2e
