// CTransBmp: a picture that is drawn with white (red, green and blue all 255) as its transparent
// colour. Where the picture is white the surface shows through; elsewhere the picture replaces it.
#pragma once

#include <cstdint>
#include <utility>

#include "imaging/bitmap.h"
#include "ui/canvas.h"

namespace morvane {

class CTransBmp {
 public:
  CTransBmp() = default;
  explicit CTransBmp(Bitmap image) : image_(std::move(image)) {}
  // The embedded resource bitmap with that id (null when there is none).
  static CTransBmp Load(uint16_t resourceId);

  const Bitmap& Image() const { return image_; }
  bool IsNull() const { return image_.IsNull(); }

  void Draw(Canvas& canvas, Point topLeft) const;
  // Scaled from the picture's own size to width x height, with halftone stretching.
  void StretchDraw(Canvas& canvas, Point topLeft, int32_t width, int32_t height) const;

 private:
  Bitmap image_;
};

}  // namespace morvane
