// The drawing port of the main window: the skin, the bitmap buttons and the board display paint
// through it, so that every front-end (and the in-memory canvas of the tests) draws the same
// picture. Coordinates are pixels of the surface being painted, (0,0) its top-left corner.
// Drawing outside the surface is clipped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "imaging/bitmap.h"
#include "platform/geometry.h"

namespace morvane {

// A font as the platforms' font calls describe one. A negative height is the height of the
// characters themselves, a positive one that of the whole cell, in pixels.
struct FontSpec {
  std::string face;
  int32_t height = 0;
  int32_t weight = 400;  // 400 normal, 700 bold
  bool italic = false;
  friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

enum class HorizontalAlign { kLeft, kCenter, kRight };
enum class VerticalAlign { kTop, kCenter, kBottom };

// Text is always drawn on one line, over a transparent background, clipped to its rectangle.
struct TextFormat {
  FontSpec font;
  Color color = MakeColor(0, 0, 0);
  HorizontalAlign horizontal = HorizontalAlign::kLeft;
  VerticalAlign vertical = VerticalAlign::kTop;
};

// Whether the pure white pixels (red, green and blue all 255) of a picture are drawn or let the
// surface show through.
enum class WhitePixels { kOpaque, kTransparent };

class Canvas {
 public:
  virtual ~Canvas() = default;

  virtual Size GetSize() const = 0;

  // Copies the `size` block of `image` whose top-left corner is `from` onto the surface at `to`.
  // Where the block reaches outside the image, the surface is left as it is.
  virtual void DrawBitmap(const Bitmap& image, Point from, Point to, Size size) = 0;
  // Draws the whole image at `to`, white transparent.
  virtual void DrawTransparent(const Bitmap& image, Point to) = 0;
  // Draws the whole image scaled to `size` at `to`, with halftone (averaging) stretching.
  virtual void StretchBitmap(const Bitmap& image, Point to, Size size, WhitePixels white) = 0;
  virtual void Fill(const Rect& box, Color color) = 0;
  virtual void DrawText(std::string_view text, const Rect& box, const TextFormat& format) = 0;
};

}  // namespace morvane
