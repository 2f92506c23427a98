// The Canvas port on a QPainter: the skin, the bitmap buttons and the board display of the Qt
// window paint through it onto an off-screen QImage, which the widget then shows in one copy.
//
// Blits, white-transparent drawing and fills give exactly the pixels of the in-memory canvas.
// Stretching uses Qt's smooth (area-averaging) scaling; with white transparent, a pixel of the
// result shows the surface where half or more of what it covers is white, as the mask of a halftone
// stretch does. Text is drawn with the system's fonts.
#pragma once

#include <QImage>
#include <QPainter>

#include "ui/canvas.h"

namespace morvane {

class QtCanvas : public Canvas {
 public:
  // Paints onto `surface`, which must outlive the canvas. Painting ends with the canvas.
  explicit QtCanvas(QImage& surface);
  ~QtCanvas() override;
  QtCanvas(const QtCanvas&) = delete;
  QtCanvas& operator=(const QtCanvas&) = delete;

  Size GetSize() const override;
  void DrawBitmap(const Bitmap& image, Point from, Point to, Size size) override;
  void DrawTransparent(const Bitmap& image, Point to) override;
  void StretchBitmap(const Bitmap& image, Point to, Size size, WhitePixels white) override;
  void Fill(const Rect& box, Color color) override;
  void DrawText(std::string_view text, const Rect& box, const TextFormat& format) override;

 private:
  QImage& surface_;
  QPainter painter_;
};

// The QFont for a FontSpec: a negative height is the pixel size of the characters, a positive one
// that of the whole line (the font is scaled until its line is that high), 0 the default size.
QFont ToQFont(const FontSpec& wanted);

}  // namespace morvane
