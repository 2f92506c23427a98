#include "gui/win32/bug_report_window.h"

#include "gui/win32/resource_ids.h"
#include "support/bug_report_window_texts.h"

namespace morvane {
namespace {

// The window class, which other programs and the end-to-end tests find the window by, and which
// the game window search passes over (see platform/windows_window_classes.cpp).
constexpr char kClassName[] = "libBRDlg";

using bug_report_window::kCloseText;
using bug_report_window::kFailedText;
using bug_report_window::kOpenFolderText;
using bug_report_window::kSavedText;
using bug_report_window::kTitle;

constexpr int kOpenFolderId = 101;
constexpr int kCloseId = 102;
constexpr int kFolderFieldId = 103;

constexpr int kClientWidth = 440;
constexpr int kClientHeight = 124;
constexpr int kMargin = 12;
constexpr int kButtonWidth = 96;
constexpr int kButtonHeight = 26;

struct WindowState {
  std::string folder;
  HWND owner = nullptr;
  bool ownerDisabled = false;
  bool closed = false;
  HFONT font = nullptr;
};

HWND AddChild(HWND parent, const char* className, const char* text, DWORD style, int id, int x,
              int y, int width, int height, HFONT font) {
  HWND child = CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | style, x, y, width,
                               height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                               GetModuleHandleA(nullptr), nullptr);
  if (child != nullptr && font != nullptr) {
    SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  return child;
}

void CreateChildren(HWND window, WindowState& state) {
  const bool saved = !state.folder.empty();
  const int fieldWidth = kClientWidth - 2 * kMargin;
  AddChild(window, "STATIC", saved ? kSavedText : kFailedText, SS_LEFT, -1, kMargin, kMargin,
           fieldWidth, 34, state.font);
  AddChild(window, "EDIT", state.folder.c_str(),
           WS_BORDER | WS_TABSTOP | ES_READONLY | ES_AUTOHSCROLL, kFolderFieldId, kMargin,
           kMargin + 38, fieldWidth, 22, state.font);
  const int buttonTop = kClientHeight - kMargin - kButtonHeight;
  HWND open = AddChild(window, "BUTTON", kOpenFolderText, WS_TABSTOP | BS_PUSHBUTTON, kOpenFolderId,
                       kClientWidth - 2 * (kButtonWidth + kMargin), buttonTop, kButtonWidth,
                       kButtonHeight, state.font);
  HWND close = AddChild(window, "BUTTON", kCloseText, WS_TABSTOP | BS_DEFPUSHBUTTON, kCloseId,
                        kClientWidth - kButtonWidth - kMargin, buttonTop, kButtonWidth,
                        kButtonHeight, state.font);
  if (!saved) EnableWindow(open, FALSE);
  SetFocus(close);
}

// The owner is enabled before the window goes, so that it gets the activation back.
void Close(HWND window, WindowState* state) {
  if (state != nullptr && state->ownerDisabled) {
    EnableWindow(state->owner, TRUE);
    state->ownerDisabled = false;
  }
  DestroyWindow(window);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* state = reinterpret_cast<WindowState*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  switch (message) {
    case WM_NCCREATE: {
      const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
      SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
      break;
    }
    case WM_CREATE:
      CreateChildren(window, *state);
      return 0;
    case WM_COMMAND:
      if (LOWORD(wParam) == kOpenFolderId && state != nullptr && !state->folder.empty()) {
        ShellExecuteA(window, "open", state->folder.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
        return 0;
      }
      if (LOWORD(wParam) == kCloseId || LOWORD(wParam) == IDCANCEL) {
        Close(window, state);
        return 0;
      }
      break;
    case WM_CLOSE:
      Close(window, state);
      return 0;
    case WM_DESTROY:
      if (state != nullptr) state->closed = true;
      return 0;
    default:
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

bool RegisterWindowClass(HINSTANCE instance) {
  WNDCLASSEXA existing{};
  existing.cbSize = sizeof(existing);
  if (GetClassInfoExA(instance, kClassName, &existing)) return true;
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = &WindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_MAIN_ICON));
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kClassName;
  return RegisterClassExA(&windowClass) != 0;
}

}  // namespace

void RunBugReportWindow(HINSTANCE instance, HWND owner, const std::string& reportFolder) {
  if (!RegisterWindowClass(instance)) return;
  WindowState state;
  state.folder = reportFolder;
  NONCLIENTMETRICSA metrics{};
  metrics.cbSize = sizeof(metrics);
  if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
    state.font = CreateFontIndirectA(&metrics.lfMessageFont);
  }

  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  RECT frame{0, 0, kClientWidth, kClientHeight};
  AdjustWindowRectEx(&frame, style, FALSE, WS_EX_DLGMODALFRAME);
  // Centred on the screen the owner is on.
  RECT area{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  const int x = area.left + (area.right - area.left - width) / 2;
  const int y = area.top + (area.bottom - area.top - height) / 2;
  HWND window = CreateWindowExA(WS_EX_DLGMODALFRAME, kClassName, kTitle, style, x, y, width, height,
                                owner, nullptr, instance, &state);
  if (window == nullptr) {
    if (state.font != nullptr) DeleteObject(state.font);
    return;
  }
  state.owner = owner;
  state.ownerDisabled = owner != nullptr && IsWindowEnabled(owner);
  if (state.ownerDisabled) EnableWindow(owner, FALSE);
  ShowWindow(window, SW_SHOWNORMAL);
  SetForegroundWindow(window);

  MSG message{};
  while (!state.closed) {
    const BOOL got = GetMessageA(&message, nullptr, 0, 0);
    if (got == 0) {
      // The application is quitting: leave the loop and let the outer loop see the quit too.
      PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    if (got < 0) break;
    if (IsDialogMessageA(window, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  if (IsWindow(window)) Close(window, &state);
  if (state.ownerDisabled) EnableWindow(owner, TRUE);
  if (state.font != nullptr) DeleteObject(state.font);
}

}  // namespace morvane
