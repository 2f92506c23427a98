#include "gui/qt/skin_surface.h"

#include <QPainter>
#include <QResizeEvent>

#include "gui/qt/qt_canvas.h"

namespace morvane {

SkinSurface::SkinSurface(CSkinDialog& dialog, QWidget* parent) : QWidget(parent), dialog_(dialog) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
}

void SkinSurface::paintEvent(QPaintEvent*) {
  QImage buffer(size(), QImage::Format_RGB32);
  buffer.fill(Qt::black);
  {
    QtCanvas canvas(buffer);
    dialog_.Paint(canvas);
  }
  QPainter painter(this);
  painter.drawImage(0, 0, buffer);
}

void SkinSurface::resizeEvent(QResizeEvent* event) {
  dialog_.OnSize(event->size().width(), event->size().height());
  QWidget::resizeEvent(event);
}

}  // namespace morvane
