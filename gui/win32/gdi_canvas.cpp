#include "gui/win32/gdi_canvas.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace morvane {
namespace {

constexpr int32_t kBytesPerPixel = 4;

UINT DrawTextFlags(const TextFormat& format) {
  UINT flags = DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP;
  switch (format.horizontal) {
    case HorizontalAlign::kLeft:
      flags |= DT_LEFT;
      break;
    case HorizontalAlign::kCenter:
      flags |= DT_CENTER;
      break;
    case HorizontalAlign::kRight:
      flags |= DT_RIGHT;
      break;
  }
  switch (format.vertical) {
    case VerticalAlign::kTop:
      flags |= DT_TOP;
      break;
    case VerticalAlign::kCenter:
      flags |= DT_VCENTER;
      break;
    case VerticalAlign::kBottom:
      flags |= DT_BOTTOM;
      break;
  }
  return flags;
}

}  // namespace

GdiCanvas::GdiCanvas(HDC reference, Size size) : size_(size) {
  if (size.width <= 0 || size.height <= 0) {
    size_ = Size{0, 0};
    return;
  }
  memoryDc_ = CreateCompatibleDC(reference);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = size.width;
  info.bmiHeader.biHeight = -size.height;  // rows top-down, as our bitmaps keep them
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  buffer_ = CreateDIBSection(memoryDc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (memoryDc_ == nullptr || buffer_ == nullptr || bits == nullptr) {
    size_ = Size{0, 0};
    return;
  }
  bits_ = static_cast<uint8_t*>(bits);
  std::memset(bits_, 0, static_cast<std::size_t>(size.width) * size.height * kBytesPerPixel);
  previous_ = SelectObject(memoryDc_, buffer_);
}

GdiCanvas::~GdiCanvas() {
  if (memoryDc_ != nullptr && previous_ != nullptr) SelectObject(memoryDc_, previous_);
  if (buffer_ != nullptr) DeleteObject(buffer_);
  if (memoryDc_ != nullptr) DeleteDC(memoryDc_);
}

void GdiCanvas::Present(HDC target, POINT at) const {
  if (!IsValid()) return;
  GdiFlush();
  BitBlt(target, at.x, at.y, size_.width, size_.height, memoryDc_, 0, 0, SRCCOPY);
}

Bitmap GdiCanvas::Pixels() const {
  if (!IsValid()) return Bitmap();
  GdiFlush();
  Bitmap copy = Bitmap::Create(size_.width, size_.height, 32);
  const std::size_t rowBytes = static_cast<std::size_t>(size_.width) * kBytesPerPixel;
  for (int32_t y = 0; y < size_.height; ++y) {
    std::memcpy(copy.Row(y), bits_ + y * rowBytes, rowBytes);
  }
  return copy;
}

void GdiCanvas::WithBlock(Point to, Size size, const std::function<void(Canvas&, Point)>& draw) {
  if (!IsValid() || size.width <= 0 || size.height <= 0) return;
  const int64_t left = std::clamp<int64_t>(to.x, 0, size_.width);
  const int64_t top = std::clamp<int64_t>(to.y, 0, size_.height);
  const int64_t right = std::clamp<int64_t>(int64_t{to.x} + size.width, 0, size_.width);
  const int64_t bottom = std::clamp<int64_t>(int64_t{to.y} + size.height, 0, size_.height);
  if (right <= left || bottom <= top) return;
  const auto width = static_cast<int32_t>(right - left);
  const auto height = static_cast<int32_t>(bottom - top);
  const std::size_t rowBytes = static_cast<std::size_t>(width) * kBytesPerPixel;
  const std::size_t stride = static_cast<std::size_t>(size_.width) * kBytesPerPixel;

  GdiFlush();  // GDI may still be writing into the buffer
  BitmapCanvas block(Size{width, height});
  for (int32_t y = 0; y < height; ++y) {
    std::memcpy(block.Pixels().Row(y), bits_ + (top + y) * stride + left * kBytesPerPixel,
                rowBytes);
  }
  draw(block, Point{static_cast<int32_t>(to.x - left), static_cast<int32_t>(to.y - top)});
  for (int32_t y = 0; y < height; ++y) {
    std::memcpy(bits_ + (top + y) * stride + left * kBytesPerPixel, block.Pixels().Row(y),
                rowBytes);
  }
}

void GdiCanvas::DrawBitmap(const Bitmap& image, Point from, Point to, Size size) {
  if (image.IsNull()) return;
  WithBlock(to, size, [&](Canvas& block, Point at) { block.DrawBitmap(image, from, at, size); });
}

void GdiCanvas::DrawTransparent(const Bitmap& image, Point to) {
  if (image.IsNull()) return;
  WithBlock(to, Size{image.Width(), image.Height()},
            [&](Canvas& block, Point at) { block.DrawTransparent(image, at); });
}

void GdiCanvas::StretchBitmap(const Bitmap& image, Point to, Size size, WhitePixels white) {
  if (image.IsNull()) return;
  WithBlock(to, size,
            [&](Canvas& block, Point at) { block.StretchBitmap(image, at, size, white); });
}

void GdiCanvas::Fill(const Rect& box, Color color) {
  if (!IsValid()) return;
  const RECT rect{box.left, box.top, box.right, box.bottom};
  HBRUSH brush = CreateSolidBrush(ToColorRef(color));
  FillRect(memoryDc_, &rect, brush);
  DeleteObject(brush);
}

void GdiCanvas::DrawText(std::string_view text, const Rect& box, const TextFormat& format) {
  if (!IsValid() || text.empty()) return;
  HFONT font = CreateFontA(format.font.height, 0, 0, 0, format.font.weight,
                           format.font.italic ? TRUE : FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY,
                           DEFAULT_PITCH | FF_DONTCARE, format.font.face.c_str());
  HGDIOBJ oldFont =
      SelectObject(memoryDc_, font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT));
  const int oldMode = SetBkMode(memoryDc_, TRANSPARENT);
  const COLORREF oldColor = SetTextColor(memoryDc_, ToColorRef(format.color));
  // Clipped to the box: the text never spills over the skin next to its cell.
  const int saved = SaveDC(memoryDc_);
  IntersectClipRect(memoryDc_, box.left, box.top, box.right, box.bottom);
  RECT rect{box.left, box.top, box.right, box.bottom};
  const std::string copy(text);
  DrawTextA(memoryDc_, copy.c_str(), static_cast<int>(copy.size()), &rect, DrawTextFlags(format));
  RestoreDC(memoryDc_, saved);
  SetTextColor(memoryDc_, oldColor);
  SetBkMode(memoryDc_, oldMode);
  SelectObject(memoryDc_, oldFont);
  if (font != nullptr) DeleteObject(font);
}

}  // namespace morvane
