#include "gui/qt/bitmap_button_widget.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <utility>

#include "gui/qt/qt_canvas.h"

namespace morvane {

BitmapButtonWidget::BitmapButtonWidget(CSkinDialog& dialog, int32_t controlId, bool isDefaultButton,
                                       std::function<void(int32_t)> onClick, QWidget* parent)
    : QAbstractButton(parent),
      dialog_(dialog),
      controlId_(controlId),
      isDefaultButton_(isDefaultButton) {
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);  // the buttons are not tab stops
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setFixedSize(kButtonWidth, kButtonHeight);
  connect(this, &QAbstractButton::clicked, this, [this, click = std::move(onClick)] {
    if (click) click(controlId_);
  });
}

QSize BitmapButtonWidget::sizeHint() const {
  return {kButtonWidth, kButtonHeight};
}

void BitmapButtonWidget::Attach() {
  if (CBitmapBtn* logic = Logic()) logic->OnAttach(isDefaultButton_);
  update();
}

void BitmapButtonWidget::PictureSetChanged() {
  tracking_ = false;
  update();
}

void BitmapButtonWidget::paintEvent(QPaintEvent*) {
  QImage buffer(size(), QImage::Format_RGB32);
  buffer.fill(Qt::black);
  {
    QtCanvas canvas(buffer);
    dialog_.PaintButton(controlId_, canvas, isDown());
  }
  QPainter painter(this);
  painter.drawImage(0, 0, buffer);
}

void BitmapButtonWidget::mouseMoveEvent(QMouseEvent* event) {
  PointerMoved(rect().contains(event->position().toPoint()),
               (event->buttons() & Qt::LeftButton) != 0);
  QAbstractButton::mouseMoveEvent(event);
}

void BitmapButtonWidget::leaveEvent(QEvent* event) {
  // A native button hears of the pointer elsewhere only while it holds the capture.
  if (tracking_) PointerMoved(false, (QApplication::mouseButtons() & Qt::LeftButton) != 0);
  QAbstractButton::leaveEvent(event);
}

void BitmapButtonWidget::focusOutEvent(QFocusEvent* event) {
  if (CBitmapBtn* logic = Logic()) Apply(logic->OnKillFocus());
  QAbstractButton::focusOutEvent(event);
}

void BitmapButtonWidget::PointerMoved(bool overThisButton, bool leftButtonDown) {
  CBitmapBtn* logic = Logic();
  if (logic == nullptr) return;
  ButtonPointer pointer;
  pointer.leftButtonDown = leftButtonDown;
  pointer.holdsCapture = tracking_;
  pointer.activeWindow = QApplication::activeWindow() != nullptr;
  pointer.hasParent = parentWidget() != nullptr;
  pointer.under =
      overThisButton ? ButtonPointer::Under::kThisButton : ButtonPointer::Under::kOtherWindow;
  Apply(logic->OnMouseMove(pointer));
}

void BitmapButtonWidget::Apply(const ButtonActions& actions) {
  if (actions.takeCapture) tracking_ = true;
  if (actions.releaseCapture) tracking_ = false;
  if (actions.invalidate) update();
}

}  // namespace morvane
