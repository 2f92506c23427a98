// The main window's client area: the skin with its status cells, painted by the skinned dialog's
// logic. The buttons and the board display are its children, so their places are client
// coordinates as the dialog's logic expects.
#pragma once

#include <QWidget>

#include "ui/skin_dialog.h"

namespace morvane {

class SkinSurface : public QWidget {
  Q_OBJECT

 public:
  // `dialog` must outlive the surface.
  SkinSurface(CSkinDialog& dialog, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  CSkinDialog& dialog_;
};

}  // namespace morvane
