#include "gui/qt/qt_image.h"

#include <cstring>

namespace morvane {

QImage ToQImage(const Bitmap& bitmap) {
  if (bitmap.IsNull()) return {};
  const Bitmap converted = bitmap.BitsPerPixel() == 32 ? Bitmap() : ConvertToDisplayFormat(bitmap);
  const Bitmap& source = bitmap.BitsPerPixel() == 32 ? bitmap : converted;
  QImage image(source.Width(), source.Height(), QImage::Format_RGB32);
  const std::size_t rowBytes = static_cast<std::size_t>(source.Width()) * 4;
  for (int32_t y = 0; y < source.Height(); ++y) {
    std::memcpy(image.scanLine(y), source.Row(y), rowBytes);
    // The bitmap's fourth byte is unused (0); Qt's RGB32 wants 0xFF there. Copied as it is, it
    // reaches the window's buffer as a transparent pixel, which a compositor that honours alpha
    // (Wayland) blends with what lies below.
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int32_t x = 0; x < source.Width(); ++x) row[x] |= 0xFF000000u;
  }
  return image;
}

QImage ToQImageWhiteTransparent(const Bitmap& bitmap) {
  QImage image = ToQImage(bitmap);
  if (image.isNull()) return image;
  image = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QRgb rgb = row[x] & 0x00FFFFFFu;
      row[x] = rgb == 0x00FFFFFFu ? 0u : (rgb | 0xFF000000u);
    }
  }
  return image;
}

Bitmap ToBitmap(const QImage& image) {
  if (image.isNull()) return {};
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  Bitmap bitmap = Bitmap::Create(rgb.width(), rgb.height(), 32);
  if (bitmap.IsNull()) return bitmap;
  const std::size_t rowBytes = static_cast<std::size_t>(rgb.width()) * 4;
  for (int y = 0; y < rgb.height(); ++y) {
    std::memcpy(bitmap.Row(y), rgb.constScanLine(y), rowBytes);
    // The spare byte of a Bitmap pixel is 0; QImage keeps 0xFF there.
    uint8_t* row = bitmap.Row(y);
    for (int x = 0; x < rgb.width(); ++x) row[x * 4 + 3] = 0;
  }
  return bitmap;
}

}  // namespace morvane
