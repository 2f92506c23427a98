// One of the main window's four bitmap buttons. The pictures, the hot flag and the choice of the
// picture to draw belong to the skinned dialog's CBitmapBtn; this widget forwards the pointer and
// focus events to it, paints through it, and reports clicks with the button's control id.
#pragma once

#include <QAbstractButton>
#include <cstdint>
#include <functional>

#include "ui/skin_dialog.h"

namespace morvane {

class BitmapButtonWidget : public QAbstractButton {
  Q_OBJECT

 public:
  // `dialog` must outlive the widget. `onClick` gets the control id.
  BitmapButtonWidget(CSkinDialog& dialog, int32_t controlId, bool isDefaultButton,
                     std::function<void(int32_t)> onClick, QWidget* parent);

  int32_t ControlId() const { return controlId_; }
  // Binds the widget to its button once the dialog has given the buttons their first pictures
  // (which clear the hot flag): the default button then starts hot, as on every front-end.
  void Attach();
  // The button now shows another picture set: it drops its hot look and its pointer tracking.
  void PictureSetChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  QSize sizeHint() const override;

 private:
  void PointerMoved(bool overThisButton, bool leftButtonDown);
  void Apply(const ButtonActions& actions);
  CBitmapBtn* Logic() const { return dialog_.Button(controlId_); }

  CSkinDialog& dialog_;
  int32_t controlId_;
  bool isDefaultButton_;
  // Stands for the mouse capture of a native button: set while the button follows the pointer.
  bool tracking_ = false;
};

}  // namespace morvane
