#include "gui/win32/board_display_window.h"

#include "gui/win32/gdi_canvas.h"
#include "settings/app_settings.h"

namespace morvane {
namespace {

constexpr UINT_PTR kSubclassId = 0x4D44;

}  // namespace

void BoardDisplayWindow::Attach(HWND control, BoardDisplay& display) {
  if (control == nullptr) return;
  control_ = control;
  display_ = &display;
  display.SetView(this);
  SetWindowSubclass(control, &BoardDisplayWindow::ControlProc, kSubclassId,
                    reinterpret_cast<DWORD_PTR>(this));
  InvalidateAll();
}

void BoardDisplayWindow::Detach() {
  if (control_ != nullptr) {
    RemoveWindowSubclass(control_, &BoardDisplayWindow::ControlProc, kSubclassId);
  }
  if (display_ != nullptr) display_->SetView(nullptr);
  control_ = nullptr;
  display_ = nullptr;
}

void BoardDisplayWindow::InvalidateAll() {
  if (control_ != nullptr) ::InvalidateRect(control_, nullptr, TRUE);
}

void BoardDisplayWindow::Paint() {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(control_, &paint);
  RECT client{};
  GetClientRect(control_, &client);
  GdiCanvas canvas(dc, Size{client.right - client.left, client.bottom - client.top});
  if (display_ != nullptr) display_->Paint(canvas, ProgramSettings().AlwaysHint);
  canvas.Present(dc, POINT{0, 0});
  EndPaint(control_, &paint);
}

LRESULT CALLBACK BoardDisplayWindow::ControlProc(HWND control, UINT message, WPARAM wParam,
                                                 LPARAM lParam, UINT_PTR /*subclassId*/,
                                                 DWORD_PTR data) {
  auto* self = reinterpret_cast<BoardDisplayWindow*>(data);
  switch (message) {
    case WM_PAINT:
      self->Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_NCDESTROY:
      self->Detach();
      break;
    default:
      break;
  }
  return DefSubclassProc(control, message, wParam, lParam);
}

}  // namespace morvane
