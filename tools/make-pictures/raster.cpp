#include "tools/make-pictures/raster.h"

namespace morvane::pictures {

Bitmap ToBitmap(const practice::Framebuffer& fb) {
  return Cut(fb, {0, 0, fb.width - 1, fb.height - 1});
}

Bitmap Cut(const practice::Framebuffer& fb, const InclusiveRect& rect) {
  Bitmap bitmap = Bitmap::Create(rect.Width(), rect.Height(), 24);
  for (int32_t y = 0; y < bitmap.Height(); ++y) {
    for (int32_t x = 0; x < bitmap.Width(); ++x) {
      bitmap.SetPixel(x, y, fb.At(rect.left + x, rect.top + y));
    }
  }
  return bitmap;
}

}  // namespace morvane::pictures
