#include "test_window.h"

namespace morvane::win32test {
namespace {

COLORREF ToColorRef(Color colour) {
  return RGB(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

void RegisterClassOnce(const std::string& name, WNDPROC proc) {
  WNDCLASSA windowClass = {};
  if (::GetClassInfoA(::GetModuleHandleA(nullptr), name.c_str(), &windowClass)) return;
  windowClass.lpfnWndProc = proc;
  windowClass.hInstance = ::GetModuleHandleA(nullptr);
  windowClass.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
  windowClass.lpszClassName = name.c_str();
  ::RegisterClassA(&windowClass);
}

}  // namespace

TestWindow::TestWindow(const TestWindowDesc& desc) : colours_(desc.colours) {
  RegisterClassOnce(desc.className, Proc);
  DWORD style = desc.style;
  if (desc.parent != nullptr) style = (style & ~WS_POPUP) | WS_CHILD;
  if (desc.visible) style |= WS_VISIBLE;
  hwnd_ = ::CreateWindowExA(0, desc.className.c_str(), desc.title.c_str(), style, desc.rect.left,
                            desc.rect.top, desc.rect.right - desc.rect.left,
                            desc.rect.bottom - desc.rect.top,
                            desc.parent != nullptr ? desc.parent : desc.owner, nullptr,
                            ::GetModuleHandleA(nullptr), this);
  if (hwnd_ != nullptr && desc.visible) {
    ::UpdateWindow(hwnd_);
    PumpFor(20);
  }
}

TestWindow::~TestWindow() {
  if (hwnd_ != nullptr && ::IsWindow(hwnd_)) {
    ::SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
    ::DestroyWindow(hwnd_);
  }
  PumpFor(5);
}

Color TestWindow::ColourAt(int32_t x, int32_t y) const {
  if (colours_.size() < 4) return colours_.empty() ? 0 : colours_[0];
  RECT client;
  ::GetClientRect(hwnd_, &client);
  const bool right = x >= client.right / 2;
  const bool bottom = y >= client.bottom / 2;
  return colours_[(bottom ? 2 : 0) + (right ? 1 : 0)];
}

void TestWindow::Paint() {
  PAINTSTRUCT paint;
  HDC dc = ::BeginPaint(hwnd_, &paint);
  RECT client;
  ::GetClientRect(hwnd_, &client);
  auto fill = [&](LONG left, LONG top, LONG right, LONG bottom, Color colour) {
    RECT box{left, top, right, bottom};
    HBRUSH brush = ::CreateSolidBrush(ToColorRef(colour));
    ::FillRect(dc, &box, brush);
    ::DeleteObject(brush);
  };
  if (colours_.size() >= 4) {
    const LONG midX = client.right / 2;
    const LONG midY = client.bottom / 2;
    fill(0, 0, midX, midY, colours_[0]);
    fill(midX, 0, client.right, midY, colours_[1]);
    fill(0, midY, midX, client.bottom, colours_[2]);
    fill(midX, midY, client.right, client.bottom, colours_[3]);
  } else {
    fill(0, 0, client.right, client.bottom, ColourAt(0, 0));
  }
  ::EndPaint(hwnd_, &paint);
}

LRESULT CALLBACK TestWindow::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
    ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<TestWindow*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (self == nullptr) return ::DefWindowProcA(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_PAINT:
      self->hwnd_ = hwnd;
      self->Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
      self->mouse_.push_back(
          {message, {static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))}});
      return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
      self->keys_.push_back({message, wParam, (::GetKeyState(VK_CONTROL) & 0x8000) != 0});
      return 0;
    default:
      return ::DefWindowProcA(hwnd, message, wParam, lParam);
  }
}

void PumpFor(uint32_t milliseconds) {
  const DWORD start = ::GetTickCount();
  do {
    MSG message;
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      ::TranslateMessage(&message);
      ::DispatchMessageA(&message);
    }
    if (milliseconds > 0) ::Sleep(1);
  } while (::GetTickCount() - start < milliseconds);
}

}  // namespace morvane::win32test
