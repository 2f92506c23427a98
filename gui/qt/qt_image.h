// Conversions between our Bitmap and Qt's QImage. Both keep 32-bit pixels as blue, green, red and
// one spare byte in memory, so a true-colour Bitmap becomes a QImage row by row, unchanged.
#pragma once

#include <QColor>
#include <QImage>

#include "imaging/bitmap.h"
#include "platform/geometry.h"

namespace morvane {

// An opaque RGB32 copy of any bitmap (palette and 24-bit pictures resolved); a null QImage for a
// null bitmap.
QImage ToQImage(const Bitmap& bitmap);

// An ARGB32 copy in which pure white pixels are fully transparent and every other pixel opaque.
QImage ToQImageWhiteTransparent(const Bitmap& bitmap);

// A 32-bit Bitmap copy of a QImage (any format); the null bitmap for a null image.
Bitmap ToBitmap(const QImage& image);

inline QColor ToQColor(Color color) {
  return QColor(RedOf(color), GreenOf(color), BlueOf(color));
}

}  // namespace morvane
