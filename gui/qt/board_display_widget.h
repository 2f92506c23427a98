// The board display control (1009): paints the dialog's BoardDisplay through an off-screen
// picture, so the window receives the finished picture in one copy.
#pragma once

#include <QWidget>

#include "ui/board_display.h"

namespace morvane {

class BoardDisplayWidget : public QWidget, public BoardDisplayView {
  Q_OBJECT

 public:
  // `display` must outlive the widget; the widget becomes its view until destroyed.
  BoardDisplayWidget(BoardDisplay& display, QWidget* parent);
  ~BoardDisplayWidget() override;

  void InvalidateAll() override { update(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  BoardDisplay& display_;
};

}  // namespace morvane
