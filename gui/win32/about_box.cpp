#include "gui/win32/about_box.h"

#include <string>

#include "gui/win32/resource_ids.h"
#include "platform/port.h"
#include "support/about_texts.h"

namespace morvane {

namespace {

constexpr COLORREF kLinkColor = RGB(0, 0, 255);
// The notices' small font: 11 pixels high, 5 wide, light.
constexpr int kNoticeFontHeight = 11;
constexpr int kNoticeFontWidth = 5;
constexpr int kNoticeFontWeight = 200;

struct AboutBoxState {
  HFONT noticeFont = nullptr;
};

RECT ControlRect(HWND dialog, int id) {
  RECT rect{};
  HWND control = GetDlgItem(dialog, id);
  if (control == nullptr) return rect;
  GetWindowRect(control, &rect);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// The link under a client point: 1062 (website), 1063 (contact) or 0.
int LinkAt(HWND dialog, POINT point) {
  for (const int id : {IDC_ABOUT_WEBSITE_LINK, IDC_ABOUT_CONTACT_LINK}) {
    const RECT rect = ControlRect(dialog, id);
    if (PtInRect(&rect, point)) return id;
  }
  return 0;
}

void DrawLink(HDC dc, HWND dialog, int id, std::string_view text) {
  RECT rect = ControlRect(dialog, id);
  const std::string copy(text);
  DrawTextA(dc, copy.c_str(), static_cast<int>(copy.size()), &rect,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void Paint(HWND dialog) {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(dialog, &paint);
  const HGDIOBJ oldFont =
      SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(dialog, WM_GETFONT, 0, 0)));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, kLinkColor);
  DrawLink(dc, dialog, IDC_ABOUT_WEBSITE_LINK, kAboutTexts.website);
  DrawLink(dc, dialog, IDC_ABOUT_CONTACT_LINK, kAboutTexts.supportAddress);
  SelectObject(dc, oldFont);
  EndPaint(dialog, &paint);
}

void InitDialog(HWND dialog, AboutBoxState& state) {
  // The program's icon in the caption, as the main window has it.
  SendMessageA(dialog, WM_SETICON, ICON_SMALL,
               reinterpret_cast<LPARAM>(
                   LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_MAIN_ICON))));
  state.noticeFont =
      CreateFontA(kNoticeFontHeight, kNoticeFontWidth, 0, 0, kNoticeFontWeight, FALSE, FALSE, FALSE,
                  DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                  DEFAULT_PITCH | FF_DONTCARE, nullptr);
  const struct {
    int id;
    std::string_view text;
  } notices[] = {{IDC_ABOUT_LEGAL, kAboutTexts.legalNotice},
                 {IDC_ABOUT_TRADEMARK, kAboutTexts.trademarkNotice}};
  for (const auto& notice : notices) {
    if (state.noticeFont != nullptr) {
      SendDlgItemMessageA(dialog, notice.id, WM_SETFONT, reinterpret_cast<WPARAM>(state.noticeFont),
                          FALSE);
    }
    SetDlgItemTextA(dialog, notice.id, std::string(notice.text).c_str());
  }
}

INT_PTR CALLBACK AboutProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      InitDialog(dialog, *reinterpret_cast<AboutBoxState*>(lParam));
      return TRUE;
    case WM_PAINT:
      Paint(dialog);
      return TRUE;
    case WM_SETCURSOR: {
      POINT cursor{};
      GetCursorPos(&cursor);
      ScreenToClient(dialog, &cursor);
      if (LOWORD(lParam) == HTCLIENT && LinkAt(dialog, cursor) != 0) {
        SetCursor(LoadCursor(nullptr, IDC_HAND));
        SetWindowLongPtrA(dialog, DWLP_MSGRESULT, TRUE);
        return TRUE;
      }
      return FALSE;
    }
    case WM_LBUTTONDOWN: {
      const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      const int link = LinkAt(dialog, point);
      if (link == IDC_ABOUT_WEBSITE_LINK) Port().OpenUrl(std::string(kAboutTexts.website));
      if (link == IDC_ABOUT_CONTACT_LINK) Port().OpenUrl(std::string(kAboutTexts.contactPage));
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

void RunAboutBox(HINSTANCE instance, HWND owner) {
  AboutBoxState state;
  DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_ABOUT_BOX), owner, &AboutProc,
                  reinterpret_cast<LPARAM>(&state));
  if (state.noticeFont != nullptr) DeleteObject(state.noticeFont);
}

}  // namespace morvane
