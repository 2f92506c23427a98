#include "gui/qt/board_display_widget.h"

#include <QPainter>

#include "gui/qt/qt_canvas.h"
#include "settings/app_settings.h"

namespace morvane {

BoardDisplayWidget::BoardDisplayWidget(BoardDisplay& display, QWidget* parent)
    : QWidget(parent), display_(display) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  display_.SetView(this);
}

BoardDisplayWidget::~BoardDisplayWidget() {
  display_.SetView(nullptr);
}

void BoardDisplayWidget::paintEvent(QPaintEvent*) {
  QImage buffer(size(), QImage::Format_RGB32);
  buffer.fill(Qt::black);
  {
    QtCanvas canvas(buffer);
    display_.Paint(canvas, ProgramSettings().AlwaysHint);
  }
  QPainter painter(this);
  painter.drawImage(0, 0, buffer);
}

}  // namespace morvane
