#include "gui/qt/qt_canvas.h"

#include <QFontMetrics>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "gui/qt/qt_image.h"

namespace morvane {
namespace {

// The part of a block of `length` from `start` that lies on [0, limit): [first, last).
void ClipRun(int64_t start, int64_t length, int64_t limit, int64_t& first, int64_t& last) {
  first = std::clamp<int64_t>(-start, 0, std::max<int64_t>(length, 0));
  last = std::clamp<int64_t>(limit - start, first, std::max<int64_t>(length, first));
}

Qt::Alignment ToQtAlignment(const TextFormat& format) {
  Qt::Alignment align;
  switch (format.horizontal) {
    case HorizontalAlign::kLeft:
      align |= Qt::AlignLeft;
      break;
    case HorizontalAlign::kCenter:
      align |= Qt::AlignHCenter;
      break;
    case HorizontalAlign::kRight:
      align |= Qt::AlignRight;
      break;
  }
  switch (format.vertical) {
    case VerticalAlign::kTop:
      align |= Qt::AlignTop;
      break;
    case VerticalAlign::kCenter:
      align |= Qt::AlignVCenter;
      break;
    case VerticalAlign::kBottom:
      align |= Qt::AlignBottom;
      break;
  }
  return align;
}

}  // namespace

QFont ToQFont(const FontSpec& wanted) {
  QFont font(QString::fromStdString(wanted.face));
  font.setWeight(static_cast<QFont::Weight>(std::clamp(wanted.weight, 1, 1000)));
  font.setItalic(wanted.italic);
  if (wanted.height < 0) {
    font.setPixelSize(-wanted.height);
  } else if (wanted.height > 0) {
    font.setPixelSize(wanted.height);
    const int line = QFontMetrics(font).height();
    if (line > wanted.height) {
      font.setPixelSize(
          std::max(1, static_cast<int>(
                          std::lround(static_cast<double>(wanted.height) * wanted.height / line))));
    }
  }
  return font;
}

QtCanvas::QtCanvas(QImage& surface) : surface_(surface), painter_(&surface) {}

QtCanvas::~QtCanvas() {
  painter_.end();
}

Size QtCanvas::GetSize() const {
  return {surface_.width(), surface_.height()};
}

void QtCanvas::DrawBitmap(const Bitmap& image, Point from, Point to, Size size) {
  if (image.IsNull()) return;
  // Only the part of the block that lies on the image is copied; the surface clips the rest.
  int64_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  ClipRun(from.x, size.width, image.Width(), x0, x1);
  ClipRun(from.y, size.height, image.Height(), y0, y1);
  if (x1 <= x0 || y1 <= y0) return;
  const QImage source = ToQImage(image);
  painter_.setCompositionMode(QPainter::CompositionMode_Source);
  painter_.drawImage(QPoint(static_cast<int>(to.x + x0), static_cast<int>(to.y + y0)), source,
                     QRect(static_cast<int>(from.x + x0), static_cast<int>(from.y + y0),
                           static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)));
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void QtCanvas::DrawTransparent(const Bitmap& image, Point to) {
  if (image.IsNull()) return;
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter_.drawImage(QPoint(to.x, to.y), ToQImageWhiteTransparent(image));
}

void QtCanvas::StretchBitmap(const Bitmap& image, Point to, Size size, WhitePixels white) {
  if (image.IsNull() || size.width <= 0 || size.height <= 0) return;
  if (white == WhitePixels::kOpaque) {
    const QImage scaled = ToQImage(image).scaled(size.width, size.height, Qt::IgnoreAspectRatio,
                                                 Qt::SmoothTransformation);
    painter_.setCompositionMode(QPainter::CompositionMode_Source);
    painter_.drawImage(QPoint(to.x, to.y), scaled);
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    return;
  }
  // Scaled with white as transparency, then the coverage is made all or nothing: a result pixel
  // that is at least half white shows the surface, any other the average of its non-white part.
  QImage scaled =
      ToQImageWhiteTransparent(image)
          .scaled(size.width, size.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
          .convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < scaled.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(scaled.scanLine(y));
    for (int x = 0; x < scaled.width(); ++x) {
      const QRgb c = row[x];
      row[x] = qAlpha(c) * 2 > 255 ? (c | 0xFF000000u) : 0u;
    }
  }
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter_.drawImage(QPoint(to.x, to.y), scaled);
}

void QtCanvas::Fill(const Rect& box, Color color) {
  if (box.right <= box.left || box.bottom <= box.top) return;
  painter_.fillRect(QRect(box.left, box.top, box.Width(), box.Height()), ToQColor(color));
}

void QtCanvas::DrawText(std::string_view text, const Rect& box, const TextFormat& format) {
  if (box.right <= box.left || box.bottom <= box.top || text.empty()) return;
  const QRect rect(box.left, box.top, box.Width(), box.Height());
  painter_.save();
  painter_.setClipRect(rect);
  painter_.setFont(ToQFont(format.font));
  painter_.setPen(ToQColor(format.color));
  painter_.drawText(rect, static_cast<int>(ToQtAlignment(format) | Qt::TextSingleLine),
                    QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  painter_.restore();
}

}  // namespace morvane
