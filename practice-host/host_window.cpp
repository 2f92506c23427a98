#include "practice-host/host_window.h"

#include "practice/page_renderer.h"

namespace morvane::practice_host {
namespace {

practice::SessionConfig MakeConfig(const HostOptions& options) {
  practice::SessionConfig config;
  config.firstSeed = options.seed;
  config.overlayEvery = options.overlayEvery;
  config.startOnSitePage = !options.startInGame;
  return config;
}

bool RegisterWindowClass(const char* name, WNDPROC proc, HBRUSH background) {
  WNDCLASSA windowClass = {};
  // No CS_DBLCLKS: a quick second press arrives as a press of its own.
  windowClass.lpfnWndProc = proc;
  windowClass.hInstance = ::GetModuleHandleA(nullptr);
  windowClass.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
  windowClass.hbrBackground = background;
  windowClass.lpszClassName = name;
  return ::RegisterClassA(&windowClass) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

HostWindow* Owner(HWND hwnd) {
  return reinterpret_cast<HostWindow*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
}

void Attach(HWND hwnd, UINT message, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
    ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
}

// The system's display scale: its DPI (under Wine the LogPixels setting) against 96.
int32_t SystemScalePercent() {
  HDC screen = ::GetDC(nullptr);
  if (screen == nullptr) return 100;
  const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
  ::ReleaseDC(nullptr, screen);
  return dpi > 0 ? ::MulDiv(dpi, 100, 96) : 100;
}

}  // namespace

HostWindow::HostWindow(const HostOptions& options, std::FILE* log)
    : session_(MakeConfig(options)), log_(log) {
  log_.Observe(session_);
  zoom_.SetScalePercent(options.scalePercent != 0 ? options.scalePercent : SystemScalePercent());
}

HostWindow::~HostWindow() {
  if (browser_ != nullptr && ::IsWindow(browser_)) ::DestroyWindow(browser_);
}

bool HostWindow::Create(const HostOptions& options) {
  if (!RegisterWindowClass(kBrowserClass, BrowserProc, nullptr) ||
      !RegisterWindowClass(kPageClass, PageProc, nullptr)) {
    return false;
  }
  const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  int32_t x = options.x, y = options.y, width = options.width, height = options.height;
  if (!options.hasGeometry) {
    RECT outer{0, 0, kPageWidth, kPageHeight + kToolbarHeight};
    ::AdjustWindowRectEx(&outer, style, FALSE, 0);
    x = 0;
    y = 0;
    width = outer.right - outer.left;
    height = outer.bottom - outer.top;
  }
  browser_ = ::CreateWindowExA(0, kBrowserClass, kBrowserTitle, style, x, y, width, height, nullptr,
                               nullptr, ::GetModuleHandleA(nullptr), this);
  if (browser_ == nullptr) return false;
  page_ =
      ::CreateWindowExA(0, kPageClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0,
                        kToolbarHeight, 1, 1, browser_, nullptr, ::GetModuleHandleA(nullptr), this);
  if (page_ == nullptr) return false;
  LayOutPage();
  ::ShowWindow(browser_, SW_SHOWNORMAL);
  ::UpdateWindow(browser_);
  return true;
}

void HostWindow::LayOutPage() {
  if (page_ == nullptr) return;
  RECT client;
  ::GetClientRect(browser_, &client);
  const int32_t height = client.bottom - kToolbarHeight;
  ::MoveWindow(page_, 0, kToolbarHeight, client.right, height > 0 ? height : 0, TRUE);
}

bool HostWindow::OnZoomKey(WPARAM key) {
  if ((::GetKeyState(VK_CONTROL) & 0x8000) == 0) return false;
  bool changed = false;
  switch (key) {
    case VK_OEM_PLUS:  // the "=" / "+" key
    case VK_ADD:
      changed = zoom_.ZoomIn();
      break;
    case VK_OEM_MINUS:
    case VK_SUBTRACT:
      changed = zoom_.ZoomOut();
      break;
    case '0':
    case VK_NUMPAD0:
      changed = zoom_.Percent() != 100;
      zoom_.Reset();
      break;
    default:
      return false;
  }
  if (changed && page_ != nullptr) ::InvalidateRect(page_, nullptr, FALSE);
  return true;
}

void HostWindow::OnMouse(UINT message, LPARAM lParam) {
  const Point view{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
  const Point page = zoom_.ViewToPage(view);
  switch (message) {
    case WM_LBUTTONDOWN:
      pressed_ = true;
      ::SetCapture(page_);
      session_.PointerDown(page);
      break;
    case WM_MOUSEMOVE:
      session_.PointerMove(page);
      if (!pressed_) return;  // only a held press (a card being dragged) shows the pointer
      break;
    case WM_LBUTTONUP:
      if (!pressed_) return;
      pressed_ = false;
      session_.PointerUp(page);
      ::ReleaseCapture();
      break;
    default:
      return;
  }
  log_.Observe(session_);
  stale_ = true;
  ::InvalidateRect(page_, nullptr, FALSE);
}

void HostWindow::PaintToolbar(HWND hwnd) {
  PAINTSTRUCT paint;
  HDC dc = ::BeginPaint(hwnd, &paint);
  RECT client;
  ::GetClientRect(hwnd, &client);
  RECT bar{0, 0, client.right, kToolbarHeight};
  HBRUSH grey = ::CreateSolidBrush(RGB(222, 225, 230));
  ::FillRect(dc, &bar, grey);
  ::DeleteObject(grey);
  RECT address{80, 5, client.right > 100 ? client.right - 20 : 80, kToolbarHeight - 5};
  HBRUSH white = ::CreateSolidBrush(RGB(255, 255, 255));
  ::FillRect(dc, &address, white);
  ::DeleteObject(white);
  ::EndPaint(hwnd, &paint);
}

void HostWindow::PaintPage(HWND hwnd) {
  PAINTSTRUCT paint;
  HDC dc = ::BeginPaint(hwnd, &paint);
  RECT client;
  ::GetClientRect(hwnd, &client);
  if (stale_) {
    practice::RenderPage(session_, render_);
    stale_ = false;
  }
  const int32_t width = client.right;
  const int32_t height = client.bottom;
  PaintPageArea(render_, zoom_, width, height, areaPixels_);
  if (!areaPixels_.empty()) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    ::SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(width), static_cast<DWORD>(height), 0, 0, 0,
                        static_cast<UINT>(height), areaPixels_.data(), &info, DIB_RGB_COLORS);
  }
  ::EndPaint(hwnd, &paint);
}

LRESULT HostWindow::OnBrowserMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      LayOutPage();
      return 0;
    case WM_PAINT:
      PaintToolbar(hwnd);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_KEYDOWN:
      if (OnZoomKey(wParam)) return 0;
      break;
    case WM_DESTROY:
      browser_ = nullptr;
      page_ = nullptr;
      ::PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return ::DefWindowProcA(hwnd, message, wParam, lParam);
}

LRESULT HostWindow::OnPageMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      PaintPage(hwnd);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
      OnMouse(message, lParam);
      return 0;
    case WM_CAPTURECHANGED:
      if (pressed_ && reinterpret_cast<HWND>(lParam) != hwnd) {
        // The press was taken away (another window grabbed the mouse): end it where it is.
        POINT at;
        ::GetCursorPos(&at);
        ::ScreenToClient(hwnd, &at);
        pressed_ = false;
        session_.PointerUp(zoom_.ViewToPage({at.x, at.y}));
        log_.Observe(session_);
        stale_ = true;
        ::InvalidateRect(hwnd, nullptr, FALSE);
      }
      return 0;
    case WM_KEYDOWN:
      if (OnZoomKey(wParam)) return 0;
      break;
    default:
      break;
  }
  return ::DefWindowProcA(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK HostWindow::BrowserProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Attach(hwnd, message, lParam);
  HostWindow* self = Owner(hwnd);
  return self != nullptr ? self->OnBrowserMessage(hwnd, message, wParam, lParam)
                         : ::DefWindowProcA(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK HostWindow::PageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Attach(hwnd, message, lParam);
  HostWindow* self = Owner(hwnd);
  return self != nullptr ? self->OnPageMessage(hwnd, message, wParam, lParam)
                         : ::DefWindowProcA(hwnd, message, wParam, lParam);
}

}  // namespace morvane::practice_host
