#include "ui/trans_bmp.h"

#include <utility>

#include "imaging/capture.h"

namespace morvane {

CTransBmp CTransBmp::Load(uint16_t resourceId) {
  return CTransBmp(LoadResourceBitmap(resourceId));
}

void CTransBmp::Draw(Canvas& canvas, Point topLeft) const {
  if (image_.IsNull()) return;
  canvas.DrawTransparent(image_, topLeft);
}

void CTransBmp::StretchDraw(Canvas& canvas, Point topLeft, int32_t width, int32_t height) const {
  if (image_.IsNull() || width <= 0 || height <= 0) return;
  canvas.StretchBitmap(image_, topLeft, Size{width, height}, WhitePixels::kTransparent);
}

}  // namespace morvane
