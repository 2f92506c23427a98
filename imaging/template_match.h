// Template matching: finding a small reference picture inside an image or a region of the window
// snapshot. Every search reports the centre of the first match in reading order (top row first,
// then leftmost), (X + w/2, T + h/2) for a w x h template whose top-left corner lies at (X, T),
// and leaves `out` untouched when nothing matches.
//
// A template pixel matches when the image pixel under it has blue, green and red each within
// Imaging().matchTolerance of its own. The fuzzy forms accept a candidate at which at most
// percent/100 x w x h pixels fail (single precision, the division first, truncated toward zero).
// When either image holds palette indices, pixels must match exactly in colour and no failure is
// allowed, whatever the tolerance and percentage.
#pragma once

#include <cstdint>

#include "imaging/bitmap.h"
#include "platform/geometry.h"
#include "platform/window_handle.h"

namespace morvane {

bool FindTemplate(const Bitmap& image, const Bitmap& templ, Point& out);
bool FindTemplateFuzzy(const Bitmap& image, const Bitmap& templ, Point& out, int32_t percent);

// Searches the region `rect` as CaptureRegion cuts it for `window` (the desktop window reads the
// screen, any other handle the window snapshot); the point found is in the coordinates of the
// capture's source (rect.left and rect.top added).
bool FindTemplateInWindow(WindowHandle window, const Bitmap& templ, Point& out,
                          const InclusiveRect& rect);
bool FindTemplateInWindowFuzzy(WindowHandle window, const Bitmap& templ, Point& out,
                               const InclusiveRect& rect, int32_t percent);

// The same with the template loaded from the embedded resource bitmaps; a missing id finds nothing.
bool FindResourceInWindow(WindowHandle window, uint16_t id, Point& out, const InclusiveRect& rect);
bool FindResourceInWindowFuzzy(WindowHandle window, uint16_t id, Point& out,
                               const InclusiveRect& rect, int32_t percent);
// Exact search of a resource template in `image`; the image is neither changed nor kept.
bool FindResourceInBitmap(const Bitmap& image, uint16_t id, Point& out);

// The number of template pixels a fuzzy search of a w x h template may see fail:
// float(percent) / 100 x float(w x h), truncated toward zero. Results beyond the pixel count or
// below -1 are clamped there, which changes no search's outcome.
int32_t FuzzyAllowance(int32_t percent, int32_t width, int32_t height);

}  // namespace morvane
