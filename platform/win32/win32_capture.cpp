// Screen copies of the Win32 backend: the screen's device context blitted into a 32-bit top-down
// DIB section, only where the block overlaps the screen, so that the rest stays black.
#include <algorithm>
#include <cstring>

#include "platform/win32/win32_api.h"
#include "platform/win32/win32_platform.h"

namespace morvane::win32 {
namespace {

Rect VirtualScreen() {
  const int32_t left = ::GetSystemMetrics(SM_XVIRTUALSCREEN);
  const int32_t top = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
  return {left, top, left + ::GetSystemMetrics(SM_CXVIRTUALSCREEN),
          top + ::GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

// Releases what a capture holds, whichever way it ends.
struct CaptureResources {
  HDC screen = nullptr;
  HDC memory = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ previous = nullptr;
  ~CaptureResources() {
    if (previous != nullptr) ::SelectObject(memory, previous);
    if (bitmap != nullptr) ::DeleteObject(bitmap);
    if (memory != nullptr) ::DeleteDC(memory);
    if (screen != nullptr) ::ReleaseDC(nullptr, screen);
  }
};

}  // namespace

Size Win32Platform::ScreenSize() {
  return {::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
}

bool Win32Platform::CaptureScreen(int32_t left, int32_t top, int32_t width, int32_t height,
                                  uint8_t* pixels, int32_t stride) {
  if (pixels == nullptr || width <= 0 || height <= 0 || stride < int64_t{width} * 4) return false;
  // One 32-bit row is width * 4 bytes; refuse blocks whose size a DIB cannot describe.
  if (int64_t{width} * height > (int64_t{1} << 28)) return false;
  for (int32_t y = 0; y < height; ++y) {
    std::memset(pixels + static_cast<std::size_t>(y) * stride, 0,
                static_cast<std::size_t>(width) * 4);
  }
  const Rect screen = VirtualScreen();
  const int64_t overlapLeft = std::max<int64_t>(left, screen.left);
  const int64_t overlapTop = std::max<int64_t>(top, screen.top);
  const int64_t overlapRight = std::min<int64_t>(int64_t{left} + width, screen.right);
  const int64_t overlapBottom = std::min<int64_t>(int64_t{top} + height, screen.bottom);
  if (overlapLeft >= overlapRight || overlapTop >= overlapBottom) return true;  // all black
  const auto overlapWidth = static_cast<int32_t>(overlapRight - overlapLeft);
  const auto overlapHeight = static_cast<int32_t>(overlapBottom - overlapTop);

  CaptureResources gdi;
  gdi.screen = ::GetDC(nullptr);
  if (gdi.screen == nullptr) return false;
  gdi.memory = ::CreateCompatibleDC(gdi.screen);
  if (gdi.memory == nullptr) return false;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = overlapWidth;
  info.bmiHeader.biHeight = -overlapHeight;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  gdi.bitmap = ::CreateDIBSection(gdi.screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (gdi.bitmap == nullptr || bits == nullptr) return false;
  gdi.previous = ::SelectObject(gdi.memory, gdi.bitmap);
  const BOOL copied =
      ::BitBlt(gdi.memory, 0, 0, overlapWidth, overlapHeight, gdi.screen,
               static_cast<int>(overlapLeft), static_cast<int>(overlapTop), SRCCOPY | CAPTUREBLT);
  ::GdiFlush();
  if (!copied) return false;

  const auto* source = static_cast<const uint8_t*>(bits);
  const std::size_t rowBytes = static_cast<std::size_t>(overlapWidth) * 4;
  const auto destinationX = static_cast<std::size_t>(overlapLeft - left);
  for (int32_t y = 0; y < overlapHeight; ++y) {
    const auto destinationY = static_cast<std::size_t>(overlapTop - top + y);
    uint8_t* row = pixels + destinationY * static_cast<std::size_t>(stride) + destinationX * 4;
    std::memcpy(row, source + static_cast<std::size_t>(y) * rowBytes, rowBytes);
    for (std::size_t x = 3; x < rowBytes; x += 4) row[x] = 0;  // the unused byte
  }
  return true;
}

}  // namespace morvane::win32
