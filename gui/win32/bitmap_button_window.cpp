#include "gui/win32/bitmap_button_window.h"

#include "gui/win32/gdi_canvas.h"

namespace morvane {
namespace {

constexpr UINT_PTR kSubclassId = 0x4D42;  // one subclass of ours per button

void Apply(HWND button, const ButtonActions& actions) {
  if (actions.takeCapture) SetCapture(button);
  // Only a capture this button holds is let go: another window may have taken it meanwhile.
  if (actions.releaseCapture && GetCapture() == button) ReleaseCapture();
  if (actions.invalidate) ::InvalidateRect(button, nullptr, FALSE);
}

ButtonPointer ReadPointer(HWND button, WPARAM keys) {
  ButtonPointer pointer;
  pointer.leftButtonDown = (keys & MK_LBUTTON) != 0;
  pointer.holdsCapture = GetCapture() == button;
  pointer.activeWindow = GetActiveWindow() != nullptr;
  pointer.hasParent = GetParent(button) != nullptr;
  POINT cursor{};
  GetCursorPos(&cursor);
  const HWND under = WindowFromPoint(cursor);
  if (under == nullptr) {
    pointer.under = ButtonPointer::Under::kNothing;
  } else if (under == button) {
    pointer.under = ButtonPointer::Under::kThisButton;
  } else {
    pointer.under = ButtonPointer::Under::kOtherWindow;
  }
  return pointer;
}

LRESULT CALLBACK ButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam,
                            UINT_PTR /*subclassId*/, DWORD_PTR data) {
  auto& logic = *reinterpret_cast<CBitmapBtn*>(data);
  switch (message) {
    case WM_MOUSEMOVE:
      Apply(button, logic.OnMouseMove(ReadPointer(button, wParam)));
      break;
    case WM_CAPTURECHANGED:
      Apply(button, logic.OnCaptureChanged());
      break;
    case WM_KILLFOCUS:
      Apply(button, logic.OnKillFocus());
      break;
    case WM_SETCURSOR:
      if (HCURSOR hand = LoadCursor(nullptr, IDC_HAND)) {
        SetCursor(hand);
        return TRUE;
      }
      break;
    case WM_ERASEBKGND:
      return 1;
    case WM_NCDESTROY:
      RemoveWindowSubclass(button, &ButtonProc, kSubclassId);
      break;
    default:
      break;
  }
  return DefSubclassProc(button, message, wParam, lParam);
}

}  // namespace

void AttachBitmapButton(HWND button, CBitmapBtn& logic, bool isDefaultButton) {
  if (button == nullptr) return;
  logic.OnAttach(isDefaultButton);
  // Owner-drawn and out of the tab order: the buttons are pressed with the mouse.
  const LONG_PTR style = GetWindowLongPtrA(button, GWL_STYLE);
  SetWindowLongPtrA(button, GWL_STYLE, (style & ~static_cast<LONG_PTR>(WS_TABSTOP)) | BS_OWNERDRAW);
  SetWindowSubclass(button, &ButtonProc, kSubclassId, reinterpret_cast<DWORD_PTR>(&logic));
  ::InvalidateRect(button, nullptr, FALSE);
}

void RefreshBitmapButton(HWND button) {
  if (button == nullptr) return;
  if (GetCapture() == button) ReleaseCapture();
  ::InvalidateRect(button, nullptr, FALSE);
}

bool DrawBitmapButton(const CSkinDialog& dialog, const DRAWITEMSTRUCT& item) {
  const auto id = static_cast<int32_t>(item.CtlID);
  if (item.CtlType != ODT_BUTTON || dialog.Button(id) == nullptr) return false;
  const Size size{item.rcItem.right - item.rcItem.left, item.rcItem.bottom - item.rcItem.top};
  GdiCanvas canvas(item.hDC, size);
  dialog.PaintButton(id, canvas, (item.itemState & ODS_SELECTED) != 0);
  canvas.Present(item.hDC, POINT{item.rcItem.left, item.rcItem.top});
  return true;
}

}  // namespace morvane
