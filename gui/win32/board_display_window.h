// The window side of the board display: static control 1009 of the main dialog, subclassed so
// that BoardDisplay paints it through a buffered GDI canvas and its background is never erased.
#pragma once

#include "gui/win32/win32_api.h"
#include "ui/board_display.h"

namespace morvane {

class BoardDisplayWindow final : public BoardDisplayView {
 public:
  // `display` must outlive the control's subclass (until Detach or the control's destruction).
  void Attach(HWND control, BoardDisplay& display);
  void Detach();
  HWND Control() const { return control_; }

  void InvalidateAll() override;

 private:
  static LRESULT CALLBACK ControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR subclassId, DWORD_PTR data);
  void Paint();

  HWND control_ = nullptr;
  BoardDisplay* display_ = nullptr;
};

}  // namespace morvane
