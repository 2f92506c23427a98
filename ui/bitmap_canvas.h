// A Canvas that paints onto a 32-bit Bitmap in memory: the tests look at its pixels, and tools
// that run without a window use it to show the main window's picture.
//
// Text is drawn in a built-in block font: every character other than a space is one solid block,
// so a picture shows where each text went (and how long it is) without depending on letter shapes.
#pragma once

#include <cstdint>
#include <string_view>

#include "imaging/bitmap.h"
#include "ui/canvas.h"

namespace morvane {

class BitmapCanvas : public Canvas {
 public:
  // A black surface of that size (empty when a side is not positive).
  explicit BitmapCanvas(Size size);

  const Bitmap& Pixels() const { return surface_; }
  Bitmap& Pixels() { return surface_; }

  Size GetSize() const override;
  void DrawBitmap(const Bitmap& image, Point from, Point to, Size size) override;
  void DrawTransparent(const Bitmap& image, Point to) override;
  void StretchBitmap(const Bitmap& image, Point to, Size size, WhitePixels white) override;
  void Fill(const Rect& box, Color color) override;
  void DrawText(std::string_view text, const Rect& box, const TextFormat& format) override;

  // The block font's measures for a font: the advance from one character to the next, and the
  // height of a line.
  static int32_t CharAdvance(const FontSpec& font);
  static int32_t LineHeight(const FontSpec& font);

 private:
  bool Inside(int32_t x, int32_t y) const;

  Bitmap surface_;
};

}  // namespace morvane
