#include "tests/common/literal_template_search.h"

#include "imaging/capture.h"
#include "imaging/image_buffer.h"

namespace morvane::testing {
namespace {

int Distance(int a, int b) {
  return a > b ? a - b : b - a;
}

// Whether template pixel (tx, ty) matches image pixel (ix, iy); y counted from the top.
bool PixelMatches(const ImageBuffer& image, int32_t ix, int32_t iy, const ImageBuffer& templ,
                  int32_t tx, int32_t ty, bool palette) {
  if (palette) {
    const uint32_t a = image.PixelColor(ix, image.Height() - 1 - iy) & 0xFFFFFF;
    const uint32_t b = templ.PixelColor(tx, templ.Height() - 1 - ty) & 0xFFFFFF;
    return a == b;
  }
  const uint8_t* p = image.Bits(image.Height() - 1 - iy) + 3 * ix;
  const uint8_t* q = templ.Bits(templ.Height() - 1 - ty) + 3 * tx;
  for (int channel = 0; channel < 3; ++channel) {  // blue, green, red
    if (Distance(p[channel], q[channel]) > Imaging().matchTolerance) return false;
  }
  return true;
}

bool Literal(const Bitmap& imageBitmap, const Bitmap& templBitmap, Point& out, bool fuzzy,
             int32_t percent) {
  ImageBuffer image;
  ImageBuffer templ;
  image.FromBitmap(imageBitmap);
  templ.FromBitmap(templBitmap);
  if (image.IsEmpty() || templ.IsEmpty()) return false;
  const int32_t W = image.Width(), H = image.Height();
  const int32_t w = templ.Width(), h = templ.Height();
  if (w > W || h > H) return false;
  const bool palette = image.HasPalette() || templ.HasPalette();
  if (palette) fuzzy = false;
  const int32_t allowance =
      fuzzy ? static_cast<int32_t>(static_cast<float>(percent) / 100.0f * static_cast<float>(w * h))
            : 0;
  for (int32_t T = 0; T <= H - h; ++T) {
    for (int32_t X = 0; X <= W - w; ++X) {
      bool rejected = false;
      int32_t misses = 0;
      for (int32_t r = 0; r < h && !rejected; ++r) {
        for (int32_t c = 0; c < w && !rejected; ++c) {
          if (PixelMatches(image, X + c, T + r, templ, c, r, palette)) continue;
          if (!fuzzy) {
            rejected = true;
          } else if (++misses > allowance) {
            rejected = true;
          }
        }
      }
      if (!rejected && misses <= allowance) {
        out = Point{X + w / 2, T + h / 2};
        return true;
      }
    }
  }
  return false;
}

}  // namespace

bool LiteralFindTemplate(const Bitmap& image, const Bitmap& templ, Point& out) {
  return Literal(image, templ, out, false, 0);
}

bool LiteralFindTemplateFuzzy(const Bitmap& image, const Bitmap& templ, Point& out,
                              int32_t percent) {
  return Literal(image, templ, out, true, percent);
}

}  // namespace morvane::testing
