// The window snapshot, region capture and the small pixel primitives that screen reading,
// template matching and rank reading build on. Pixel coordinates: (0,0) top-left, y down.
#pragma once

#include <cstdint>

#include "imaging/bitmap.h"
#include "platform/geometry.h"
#include "platform/window_handle.h"

namespace morvane {

// The process-wide imaging values, grouped so that tests can reset them.
struct ImagingState {
  Bitmap windowSnapshot;       // the one picture of the game window a reading pass works on
  int32_t matchTolerance = 0;  // tolerance of template searches and FindColorPixel
  void Reset() {
    windowSnapshot = Bitmap();
    matchTolerance = 0;
  }
};
ImagingState& Imaging();

// The green of the outline pen: red 0, green 255, blue 0.
constexpr Color kFramePenColor = MakeColor(0, 255, 0);

// Copies the window's outer rectangle, one column and one row more, from the screen into
// `snapshot` (replacing what it held). False when the screen copy failed (the bitmap is still
// stored) or the window is unknown (the snapshot is then null).
bool SnapWindow(WindowHandle window, Bitmap& snapshot);
// The desktop window reads the screen; any other handle cuts `rect` out of the window snapshot.
bool CaptureRegion(WindowHandle window, const InclusiveRect& rect, Bitmap& out);
// A 32-bit copy of the screen; pixels off the screen are black. An inverted rectangle or one
// larger than 16384 pixels a side gives a null bitmap and false.
bool CaptureScreenRegion(const InclusiveRect& rect, Bitmap& out);
// Always true. The copy has the source's depth and `rect`'s size; parts of `rect` outside `source`
// are black (on palette bitmaps: the entry nearest to black). A null source gives a black 32-bit
// copy. An inverted rectangle, or one larger than 16384 pixels a side, gives the null bitmap.
// `out` may be `source` itself.
bool CopyBitmapRegion(const Bitmap& source, const InclusiveRect& rect, Bitmap& out);
Size GetBitmapSize(const Bitmap& bitmap);
// The embedded resource bitmap with that id; null when there is none.
Bitmap LoadResourceBitmap(uint16_t id);
// One-pixel outline of `rect` in the frame pen's green; the inside is untouched.
void DrawFrameOnBitmap(Bitmap& bitmap, const InclusiveRect& rect);
int32_t CountColorPixels(const Bitmap& bitmap, Color color, int32_t tolerance);
int32_t CountColorInRegion(WindowHandle window, Color color, const InclusiveRect& rect,
                           int32_t tolerance);
// The first pixel of `rect` within Imaging().matchTolerance of `color`, rows from the top (from the
// bottom with `fromBottom`), each row from the left. A negative left or top counts as 0. When the
// clipped left or top lies at the bitmap's edge (also for a null bitmap) the result is false and
// `out` is untouched; otherwise a miss sets it to (-1,-1).
bool FindColorPixel(const Bitmap& bitmap, Color color, Point& out, const Rect& rect,
                    bool fromBottom);
// Two-colour 24-bit copy of `source`: ink where a pixel matches `ink` within `tolerance`, else
// background. True when at least one pixel became ink. A null source gives a null `out`.
bool Binarize(const Bitmap& source, Color ink, Color background, Bitmap& out, int32_t tolerance);

}  // namespace morvane
