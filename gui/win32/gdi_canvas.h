// GdiCanvas: the main window's drawing port on GDI. It paints into an off-screen 32-bit DIB
// section selected into a memory device context, so that a window receives the finished picture
// in one copy (Present) and never flickers.
//
// Pictures are placed by the same code as the in-memory canvas (ui/bitmap_canvas), working on the
// affected block of the buffer, so both front-ends and the tests draw the very same pixels for
// bitmaps, white transparency and averaged stretching. Text goes through GDI (DrawTextA) with
// the font the format names.
#pragma once

#include "gui/win32/win32_api.h"

#include <cstdint>
#include <functional>
#include <string_view>

#include "ui/bitmap_canvas.h"
#include "ui/canvas.h"

namespace morvane {

class GdiCanvas : public Canvas {
 public:
  // A black buffer of `size`, compatible with `reference` (a window's or the screen's DC).
  GdiCanvas(HDC reference, Size size);
  ~GdiCanvas() override;
  GdiCanvas(const GdiCanvas&) = delete;
  GdiCanvas& operator=(const GdiCanvas&) = delete;

  // The memory device context, for GDI drawing of the front-end's own (icons, lines).
  HDC Dc() const { return memoryDc_; }
  bool IsValid() const { return bits_ != nullptr; }

  // Copies the whole buffer onto `target` with its top-left corner at `at`.
  void Present(HDC target, POINT at) const;
  // A copy of the buffer as it is now (null when the buffer could not be made).
  Bitmap Pixels() const;

  Size GetSize() const override { return size_; }
  void DrawBitmap(const Bitmap& image, Point from, Point to, Size size) override;
  void DrawTransparent(const Bitmap& image, Point to) override;
  void StretchBitmap(const Bitmap& image, Point to, Size size, WhitePixels white) override;
  void Fill(const Rect& box, Color color) override;
  void DrawText(std::string_view text, const Rect& box, const TextFormat& format) override;

 private:
  // Runs `draw` on a copy of the buffer's block [to, to + size) (clipped to the buffer), with
  // coordinates shifted so that the caller's `to` lands where it should, and copies it back.
  void WithBlock(Point to, Size size, const std::function<void(Canvas&, Point)>& draw);

  Size size_;
  HDC memoryDc_ = nullptr;
  HBITMAP buffer_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  uint8_t* bits_ = nullptr;
};

// GDI colour of one of ours (both are 0x00BBGGRR).
inline COLORREF ToColorRef(Color color) {
  return static_cast<COLORREF>(color & 0x00FFFFFF);
}

}  // namespace morvane
