#include "gui/win32/main_dialog.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "app/command_ids.h"
#include "app/window_placement.h"
#include "gui/win32/about_box.h"
#include "gui/win32/bitmap_button_window.h"
#include "gui/win32/bug_report_window.h"
#include "gui/win32/gdi_canvas.h"
#include "gui/win32/options_dialog.h"
#include "gui/win32/resource_ids.h"
#include "platform/port.h"

namespace morvane {
namespace {

// WM_DPICHANGED, which older SDK headers leave out.
constexpr UINT kDpiChangedMessage = 0x02E0;

// Template 102 in dialog units: the client area and the board display control.
constexpr SIZE kTemplateClientUnits{151, 202};
constexpr RECT kTemplateBoardDisplayUnits{5, 7, 5 + 141, 7 + 109};
// The dialog base units of 8-point "MS Sans Serif" at 96 pixels per inch, for which the skin and
// every pixel place of the window are made: 151 x 202 units are the skin's 227 x 328 pixels.
constexpr int kBaseUnitX = 6;
constexpr int kBaseUnitY = 13;

int UnitsToPixelsX(LONG units) {
  return MulDiv(units, kBaseUnitX, 4);
}
int UnitsToPixelsY(LONG units) {
  return MulDiv(units, kBaseUnitY, 8);
}

RECT ToRect(const Rect& rect) {
  return RECT{rect.left, rect.top, rect.right, rect.bottom};
}

// A dialog procedure's answer with a message result of its own.
INT_PTR Answer(HWND window, LRESULT result) {
  SetWindowLongPtrA(window, DWLP_MSGRESULT, result);
  return TRUE;
}

}  // namespace

MainDialog::MainDialog(HINSTANCE instance, LaunchOptions options)
    : instance_(instance),
      options_(std::move(options)),
      logic_(std::make_unique<CPlayerDlg>(*this, this)) {}

MainDialog::~MainDialog() {
  boardDisplay_.Detach();
  tray_.Remove();
  // The logic kills its timers as it goes; the window is gone by then.
  window_ = nullptr;
  logic_.reset();
  if (bigIcon_ != nullptr) DestroyIcon(bigIcon_);
  if (smallIcon_ != nullptr) DestroyIcon(smallIcon_);
}

bool MainDialog::Run() {
  const INT_PTR result = DialogBoxParamA(instance_, MAKEINTRESOURCEA(IDD_MAIN_DIALOG), nullptr,
                                         &MainDialog::DialogProc, reinterpret_cast<LPARAM>(this));
  return result != -1;
}

INT_PTR CALLBACK MainDialog::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* self = reinterpret_cast<MainDialog*>(lParam);
    SetWindowLongPtrA(window, DWLP_USER, lParam);
    self->window_ = window;
    self->OnInitDialog();
    return TRUE;  // the dialog manager gives the focus to the default control
  }
  auto* self = reinterpret_cast<MainDialog*>(GetWindowLongPtrA(window, DWLP_USER));
  if (self == nullptr || self->window_ != window) return FALSE;
  return self->HandleMessage(message, wParam, lParam);
}

// A system that substitutes another face for "MS Sans Serif" lays the template out with other
// base units, and the client area would no longer match the skin (a bare strip at the right or a
// cut-off status line). The window is therefore given the template's layout in the units the
// skin was made for; its position is kept.
void MainDialog::FitTemplateLayout() {
  const RECT display{UnitsToPixelsX(kTemplateBoardDisplayUnits.left),
                     UnitsToPixelsY(kTemplateBoardDisplayUnits.top),
                     UnitsToPixelsX(kTemplateBoardDisplayUnits.right),
                     UnitsToPixelsY(kTemplateBoardDisplayUnits.bottom)};
  if (HWND control = Control(IDC_BOARD_DISPLAY)) {
    MoveWindow(control, display.left, display.top, display.right - display.left,
               display.bottom - display.top, FALSE);
  }
  RECT frame{0, 0, UnitsToPixelsX(kTemplateClientUnits.cx),
             UnitsToPixelsY(kTemplateClientUnits.cy)};
  const auto style = static_cast<DWORD>(GetWindowLongPtrA(window_, GWL_STYLE));
  const auto exStyle = static_cast<DWORD>(GetWindowLongPtrA(window_, GWL_EXSTYLE));
  AdjustWindowRectEx(&frame, style, GetMenu(window_) != nullptr, exStyle);
  SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // A menu bar that wraps onto a second line takes client height: make up for it.
  RECT client{};
  GetClientRect(window_, &client);
  const int missing = UnitsToPixelsY(kTemplateClientUnits.cy) - client.bottom;
  if (missing > 0) {
    SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left,
                 frame.bottom - frame.top + missing, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void MainDialog::OnInitDialog() {
  FitTemplateLayout();
  RECT client{};
  GetClientRect(window_, &client);
  CPlayerDlg& logic = *logic_;
  // The skinned dialog's part: expanded, the client area, the status cells and the buttons'
  // first pictures. (The first size message came before the dialog knew its logic.)
  logic.CSkinDialog::OnInitDialog(Rect{0, 0, client.right, client.bottom});
  logic.OnSize(client.right, client.bottom);
  for (const int32_t id : kMainWindowButtons) {
    if (CBitmapBtn* button = logic.Button(id)) {
      AttachBitmapButton(Control(id), *button, id == kShowHintButton);
    }
  }
  SendMessageA(window_, DM_SETDEFID, kShowHintButton, 0);

  bigIcon_ =
      static_cast<HICON>(LoadImageA(instance_, MAKEINTRESOURCEA(IDI_MAIN_ICON), IMAGE_ICON,
                                    GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0));
  smallIcon_ = static_cast<HICON>(LoadImageA(instance_, MAKEINTRESOURCEA(IDI_MAIN_ICON), IMAGE_ICON,
                                             GetSystemMetrics(SM_CXSMICON),
                                             GetSystemMetrics(SM_CYSMICON), 0));
  SendMessageA(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_));
  SendMessageA(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_));

  boardDisplay_.Attach(Control(IDC_BOARD_DISPLAY), logic.Display());
  tray_.Init(window_, smallIcon_ != nullptr ? smallIcon_ : bigIcon_);

  HDC screen = GetDC(window_);
  const int32_t dpiSum = GetDeviceCaps(screen, LOGPIXELSX) + GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(window_, screen);
  logic.OnInitDialog(dpiSum);
  PlaceBesideBrowsers();
  if (!logic.ApplyLaunchOptions(options_)) {
    std::fprintf(stderr, "Morvane: cannot write the trace file %s\n", options_.traceFile.c_str());
  }
}

void MainDialog::PlaceBesideBrowsers() {
  RECT frame{};
  GetWindowRect(window_, &frame);
  const std::vector<Rect> browsers = BrowserWindowRects();
  const std::vector<MonitorInfo> monitors = Port().Monitors();
  const int index = MonitorForMainWindow(monitors, browsers);
  if (index < 0) return;
  const Size size{frame.right - frame.left, frame.bottom - frame.top};
  const Point place = PlaceOnMonitor(monitors[static_cast<std::size_t>(index)], size, browsers);
  SetWindowPos(window_, nullptr, place.x, place.y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR MainDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER:
      logic_->OnTimer(static_cast<uint32_t>(wParam));
      return TRUE;
    case WM_COMMAND:
      // Menus and buttons; notifications of other kinds are not commands.
      if (HIWORD(wParam) != 0 && HIWORD(wParam) != 1) return FALSE;
      return logic_->OnCommand(LOWORD(wParam)) ? TRUE : FALSE;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_MINIMIZE) logic_->OnMinimize();
      return FALSE;  // every system command also gets the default handling
    case WM_CLOSE:
      logic_->OnClose();
      return TRUE;
    case WM_PAINT:
      OnPaint();
      return TRUE;
    case WM_ERASEBKGND:
      // The skin covers the whole client area; only the minimised icon needs a background.
      if (IsIconic(window_)) return FALSE;
      return Answer(window_, 1);
    case WM_SIZE:
      logic_->OnSize(LOWORD(lParam), HIWORD(lParam));
      return TRUE;
    case kDpiChangedMessage: {
      // Moved to a monitor of another scale: the system suggests the rectangle that keeps the
      // window's look at the new DPI where the pointer dragged it.
      const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
      if (suggested != nullptr) {
        SetWindowPos(window_, nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
      }
      return TRUE;
    }
    case WM_DRAWITEM:
      return DrawBitmapButton(*logic_, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)) ? TRUE
                                                                                         : FALSE;
    case WM_QUERYDRAGICON:
      return reinterpret_cast<INT_PTR>(bigIcon_);
    case cmd::kTrayCallbackMessage:
      OnTrayMessage(wParam, lParam);
      return TRUE;
    case WM_DESTROY:
      tray_.Remove();
      boardDisplay_.Detach();
      return FALSE;
    default:
      return FALSE;
  }
}

void MainDialog::OnPaint() {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(window_, &paint);
  RECT client{};
  GetClientRect(window_, &client);
  if (IsIconic(window_)) {
    SendMessageA(window_, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    const int x = (client.right - GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (client.bottom - GetSystemMetrics(SM_CYICON) + 1) / 2;
    DrawIcon(dc, x, y, bigIcon_);
  } else {
    GdiCanvas canvas(dc, Size{client.right, client.bottom});
    logic_->Paint(canvas);
    canvas.Present(dc, POINT{0, 0});
  }
  EndPaint(window_, &paint);
}

void MainDialog::OnTrayMessage(WPARAM iconId, LPARAM mouseMessage) {
  if (iconId != cmd::kTrayIconId) return;
  switch (LOWORD(mouseMessage)) {
    case WM_RBUTTONDOWN:
    case WM_CONTEXTMENU:
      ShowTrayMenu();
      break;
    case WM_LBUTTONDBLCLK:
      RestoreFromTray(true);
      break;
    default:
      break;
  }
}

void MainDialog::ShowTrayMenu() {
  POINT cursor{};
  GetCursorPos(&cursor);
  SetForegroundWindow(window_);
  HMENU menu = LoadMenuA(instance_, MAKEINTRESOURCEA(IDR_TRAY_MENU));
  if (menu == nullptr) return;
  if (HMENU popup = GetSubMenu(menu, 0)) {
    TrackPopupMenu(popup, TPM_RIGHTALIGN | TPM_BOTTOMALIGN | TPM_RIGHTBUTTON, cursor.x, cursor.y, 0,
                   window_, nullptr);
  }
  // Without a message after it, the menu would not close when the user clicks elsewhere.
  PostMessageA(window_, WM_NULL, 0, 0);
  DestroyMenu(menu);
}

// --- PlayerView -------------------------------------------------------------------------------

void MainDialog::ArmTimer(uint32_t id, uint32_t intervalMs) {
  if (window_ != nullptr) SetTimer(window_, id, intervalMs, nullptr);
}

void MainDialog::KillTimer(uint32_t id) {
  if (window_ != nullptr) ::KillTimer(window_, id);
}

WindowHandle MainDialog::ButtonWindow(int32_t buttonId) {
  return window_ != nullptr ? FromHwnd(Control(buttonId)) : kNoWindow;
}

void MainDialog::HideToTray() {
  ShowWindow(window_, SW_HIDE);
  tray_.Add();
}

Rect MainDialog::WindowRect() {
  RECT rect{};
  GetWindowRect(window_, &rect);
  return Rect{rect.left, rect.top, rect.right, rect.bottom};
}

Rect MainDialog::ButtonRect(int32_t buttonId) {
  RECT rect{};
  HWND button = Control(buttonId);
  if (button == nullptr) return Rect{};
  GetWindowRect(button, &rect);
  MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&rect), 2);
  return Rect{rect.left, rect.top, rect.right, rect.bottom};
}

void MainDialog::MoveButton(int32_t buttonId, const Rect& rect) {
  if (HWND button = Control(buttonId)) {
    MoveWindow(button, rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
  }
}

void MainDialog::ResizeWindow(int32_t width, int32_t height) {
  SetWindowPos(window_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void MainDialog::ShowBoardDisplay(bool shown) {
  ShowWindow(Control(IDC_BOARD_DISPLAY), shown ? SW_SHOW : SW_HIDE);
}

void MainDialog::SetButtonCaption(int32_t buttonId, const std::string& caption) {
  SetDlgItemTextA(window_, buttonId, caption.c_str());
}

void MainDialog::SetTopmost(bool topmost, bool makeForeground) {
  if (makeForeground) SetForegroundWindow(window_);
  SetWindowPos(window_, topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

bool MainDialog::RunOptionsDialog() {
  // Over the main window while it shows: a dialog without an owner would open underneath a main
  // window that stays on top. From the tray (the window hidden) it opens on its own.
  const bool shown = IsWindowVisible(window_) && !IsIconic(window_);
  return RunProgramOptionsDialog(instance_, shown ? window_ : nullptr);
}

void MainDialog::RunAboutBox() {
  morvane::RunAboutBox(instance_, window_);
}

void MainDialog::RestoreFromTray(bool makeForeground) {
  ShowWindow(window_, SW_RESTORE);
  tray_.Remove();
  if (makeForeground) SetForegroundWindow(window_);
}

void MainDialog::RemoveTrayIcon() {
  tray_.Remove();
}

void MainDialog::RunBugReportWindow(const std::string& reportFolder) {
  morvane::RunBugReportWindow(instance_, window_, reportFolder);
}

void MainDialog::PlaceBoardDisplay(const Rect& rect) {
  if (HWND display = Control(IDC_BOARD_DISPLAY)) {
    MoveWindow(display, rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
  }
}

void MainDialog::CloseDialog() {
  if (window_ != nullptr) EndDialog(window_, IDOK);
}

// --- SkinDialogView ---------------------------------------------------------------------------

void MainDialog::InvalidateRect(const Rect& box, bool eraseBackground) {
  if (window_ == nullptr) return;
  const RECT rect = ToRect(box);
  ::InvalidateRect(window_, &rect, eraseBackground ? TRUE : FALSE);
}

void MainDialog::UpdateAndInvalidateAll() {
  if (window_ == nullptr) return;
  UpdateWindow(window_);
  ::InvalidateRect(window_, nullptr, TRUE);
}

void MainDialog::EnableButton(int32_t buttonId, bool enabled) {
  if (window_ == nullptr) return;
  // A disabled button cannot be pointed at or hold the focus: it shows its disabled picture,
  // not the hot one it may have had (the default button starts hot).
  if (CBitmapBtn* logic = logic_->Button(buttonId); logic != nullptr && !enabled) {
    logic->SetHot(false);
  }
  if (HWND button = Control(buttonId)) {
    if (!enabled && GetCapture() == button) ReleaseCapture();
    EnableWindow(button, enabled ? TRUE : FALSE);
    ::InvalidateRect(button, nullptr, FALSE);
  }
}

void MainDialog::ShowBitmapSet(int32_t buttonId, const ButtonBitmapSet& /*set*/) {
  if (window_ != nullptr) RefreshBitmapButton(Control(buttonId));
}

}  // namespace morvane
