#include "imaging/capture.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "imaging/bmp_file.h"
#include "imaging/embedded_bitmaps.h"
#include "imaging/image_buffer.h"
#include "imaging/pixel_format.h"
#include "platform/port.h"

namespace morvane {
namespace {

// Width and height of `rect`, computed without overflow; false when the rectangle
// is inverted or larger than any bitmap may be.
bool InclusiveSize(const InclusiveRect& rect, int32_t& width, int32_t& height) {
  const int64_t w = int64_t{rect.right} - rect.left + 1;
  const int64_t h = int64_t{rect.bottom} - rect.top + 1;
  if (!IsSupportedSize(w, h)) return false;
  width = static_cast<int32_t>(w);
  height = static_cast<int32_t>(h);
  return true;
}

// For each of the 2^bits palette entries of `image`, whether it matches `color` within `tolerance`.
std::array<bool, 256> PaletteMatches(const ImageBuffer& image, Color color, int32_t tolerance) {
  std::array<bool, 256> matches{};
  const uint8_t* palette = image.Block().data() + ImageBuffer::kHeaderSize;
  const std::size_t entries = std::size_t{1} << image.BitsPerPixel();
  for (std::size_t i = 0; i < entries; ++i) {
    matches[i] =
        ChannelsMatch(palette[i * 4], palette[i * 4 + 1], palette[i * 4 + 2], color, tolerance);
  }
  return matches;
}

// The palette index of `bitmap` nearest to black (what an uncovered pixel of a copy holds).
int BlackIndex(const Bitmap& bitmap) {
  const auto& palette = bitmap.Palette();
  const int index = NearestPaletteIndex(
      palette.size(), [&palette](std::size_t i) { return palette[i]; }, Color{0});
  return index < 0 ? 0 : index;
}

}  // namespace

ImagingState& Imaging() {
  static ImagingState state;
  return state;
}

bool SnapWindow(WindowHandle window, Bitmap& snapshot) {
  Rect rect;
  const bool known = Port().GetWindowRect(window, rect);
  snapshot = Bitmap();
  if (!known) return false;
  // The window's corners taken as an inclusive rectangle: the snapshot also holds the screen
  // column right of the window and the row below it.
  return CaptureRegion(Port().DesktopWindow(),
                       InclusiveRect{rect.left, rect.top, rect.right, rect.bottom}, snapshot);
}

bool CaptureRegion(WindowHandle window, const InclusiveRect& rect, Bitmap& out) {
  if (window == Port().DesktopWindow()) return CaptureScreenRegion(rect, out);
  CopyBitmapRegion(Imaging().windowSnapshot, rect, out);
  return true;
}

bool CaptureScreenRegion(const InclusiveRect& rect, Bitmap& out) {
  int32_t width = 0;
  int32_t height = 0;
  if (!InclusiveSize(rect, width, height)) {
    out = Bitmap();
    return false;
  }
  out = Bitmap::Create(width, height, 32);
  return Port().CaptureScreen(rect.left, rect.top, width, height, out.Row(0), out.Stride());
}

bool CopyBitmapRegion(const Bitmap& source, const InclusiveRect& rect, Bitmap& out) {
  int32_t width = 0;
  int32_t height = 0;
  if (!InclusiveSize(rect, width, height)) {
    out = Bitmap();
    return true;
  }
  // Build the copy completely before replacing `out`: source and out may be the same bitmap.
  const int bits = source.IsNull() ? 32 : source.BitsPerPixel();
  Bitmap copy = Bitmap::Create(width, height, bits);
  if (source.IsNull()) {
    out = std::move(copy);
    return true;
  }
  const int64_t x0 = std::max<int64_t>(rect.left, 0);
  const int64_t x1 = std::min<int64_t>(int64_t{rect.left} + width, source.Width());
  const int64_t y0 = std::max<int64_t>(rect.top, 0);
  const int64_t y1 = std::min<int64_t>(int64_t{rect.top} + height, source.Height());
  if (bits >= 24) {
    // Zero bytes are black; copy the covered part row by row.
    const int64_t bytes = bits / 8;
    for (int64_t y = y0; y < y1 && x0 < x1; ++y) {
      std::memcpy(copy.Row(static_cast<int32_t>(y - rect.top)) + (x0 - rect.left) * bytes,
                  source.Row(static_cast<int32_t>(y)) + x0 * bytes,
                  static_cast<std::size_t>((x1 - x0) * bytes));
    }
  } else {
    copy.Palette() = source.Palette();
    const int black = BlackIndex(copy);
    for (int32_t y = 0; y < height; ++y) {
      uint8_t* dst = copy.Row(y);
      const int64_t sy = int64_t{rect.top} + y;
      const uint8_t* src =
          sy >= 0 && sy < source.Height() ? source.Row(static_cast<int32_t>(sy)) : nullptr;
      for (int32_t x = 0; x < width; ++x) {
        const int64_t sx = int64_t{rect.left} + x;
        const bool inside = src != nullptr && sx >= 0 && sx < source.Width();
        WritePackedIndex(dst, x, bits,
                         inside ? ReadPackedIndex(src, static_cast<int32_t>(sx), bits) : black);
      }
    }
  }
  out = std::move(copy);
  return true;
}

Size GetBitmapSize(const Bitmap& bitmap) {
  return {bitmap.Width(), bitmap.Height()};
}

Bitmap LoadResourceBitmap(uint16_t id) {
  const EmbeddedBitmap* entry = FindEmbeddedBitmap(id);
  if (entry == nullptr) return Bitmap();
  return ConvertToDisplayFormat(DecodeBmp(entry->data, entry->size));
}

void DrawFrameOnBitmap(Bitmap& bitmap, const InclusiveRect& rect) {
  if (bitmap.IsNull()) return;
  const int64_t left = std::min(rect.left, rect.right);
  const int64_t right = std::max(rect.left, rect.right);
  const int64_t top = std::min(rect.top, rect.bottom);
  const int64_t bottom = std::max(rect.top, rect.bottom);
  const int64_t maxX = int64_t{bitmap.Width()} - 1;
  const int64_t maxY = int64_t{bitmap.Height()} - 1;
  const int64_t x0 = std::max<int64_t>(left, 0);
  const int64_t x1 = std::min(right, maxX);
  const int64_t y0 = std::max<int64_t>(top, 0);
  const int64_t y1 = std::min(bottom, maxY);
  if (x0 > x1 || y0 > y1) return;  // the frame lies wholly outside
  auto plot = [&bitmap](int64_t x, int64_t y) {
    bitmap.SetPixel(static_cast<int32_t>(x), static_cast<int32_t>(y), kFramePenColor);
  };
  for (int64_t x = x0; x <= x1; ++x) {
    if (top >= 0) plot(x, top);
    if (bottom <= maxY) plot(x, bottom);
  }
  for (int64_t y = y0; y <= y1; ++y) {
    if (left >= 0) plot(left, y);
    if (right <= maxX) plot(right, y);
  }
}

int32_t CountColorPixels(const Bitmap& bitmap, Color color, int32_t tolerance) {
  ImageBuffer image;
  if (!image.FromBitmap(bitmap)) return 0;
  const int32_t width = image.Width();
  const int32_t height = image.Height();
  int32_t count = 0;
  if (image.BitsPerPixel() == 24) {
    for (int32_t row = 0; row < height; ++row) {
      const uint8_t* p = image.Bits(row);
      for (int32_t x = 0; x < width; ++x, p += 3) {
        if (ChannelsMatch(p[0], p[1], p[2], color, tolerance)) ++count;
      }
    }
    return count;
  }
  const std::array<bool, 256> matches = PaletteMatches(image, color, tolerance);
  for (int32_t row = 0; row < height; ++row) {
    const uint8_t* bits = image.Bits(row);
    for (int32_t x = 0; x < width; ++x) {
      if (matches[ReadPackedIndex(bits, x, image.BitsPerPixel())]) ++count;
    }
  }
  return count;
}

int32_t CountColorInRegion(WindowHandle window, Color color, const InclusiveRect& rect,
                           int32_t tolerance) {
  Bitmap region;
  CaptureRegion(window, rect, region);
  return CountColorPixels(region, color, tolerance);
}

bool FindColorPixel(const Bitmap& bitmap, Color color, Point& out, const Rect& rect,
                    bool fromBottom) {
  const int32_t width = bitmap.Width();
  const int32_t height = bitmap.Height();
  ImageBuffer image;
  image.FromBitmap(bitmap);
  // Left and top below 0 are taken as 0.
  const int32_t left = std::min(std::max(rect.left, 0), width);
  const int32_t top = std::min(std::max(rect.top, 0), height);
  const int32_t right = std::min(rect.right, width);
  const int32_t bottom = std::min(rect.bottom, height);
  if (left == width || top == height) return false;
  out = Point{-1, -1};
  const int32_t tolerance = Imaging().matchTolerance;
  const bool trueColor = image.BitsPerPixel() == 24;
  std::array<bool, 256> matches{};
  if (!trueColor) matches = PaletteMatches(image, color, tolerance);
  for (int32_t i = top; i < bottom; ++i) {
    const int32_t y = fromBottom ? bottom - 1 - (i - top) : i;
    const uint8_t* bits = image.Bits(height - 1 - y);
    for (int32_t x = left; x < right; ++x) {
      const bool match =
          trueColor ? ChannelsMatch(bits[x * 3], bits[x * 3 + 1], bits[x * 3 + 2], color, tolerance)
                    : matches[ReadPackedIndex(bits, x, image.BitsPerPixel())];
      if (match) {
        out = Point{x, y};
        return true;
      }
    }
  }
  return false;
}

bool Binarize(const Bitmap& source, Color ink, Color background, Bitmap& out, int32_t tolerance) {
  ImageBuffer image;
  if (!image.FromBitmap(source)) {
    out = Bitmap();
    return false;
  }
  const int32_t width = image.Width();
  const int32_t height = image.Height();
  // Palette images are read through their palette and written as a 24-bit image.
  ImageBuffer trueColor;
  const bool fromPalette = image.BitsPerPixel() != 24;
  std::array<bool, 256> matches{};
  if (fromPalette) {
    matches = PaletteMatches(image, ink, tolerance);
    trueColor.Allocate(width, height, 24);
  }
  ImageBuffer& target = fromPalette ? trueColor : image;
  const uint8_t inkBytes[3] = {BlueOf(ink), GreenOf(ink), RedOf(ink)};
  const uint8_t backgroundBytes[3] = {BlueOf(background), GreenOf(background), RedOf(background)};
  int64_t inkCount = 0;
  for (int32_t row = 0; row < height; ++row) {
    const uint8_t* src = image.Bits(row);
    uint8_t* dst = target.Bits(row);
    for (int32_t x = 0; x < width; ++x) {
      const bool isInk =
          fromPalette ? matches[ReadPackedIndex(src, x, image.BitsPerPixel())]
                      : ChannelsMatch(src[x * 3], src[x * 3 + 1], src[x * 3 + 2], ink, tolerance);
      std::memcpy(dst + x * 3, isInk ? inkBytes : backgroundBytes, 3);
      inkCount += isInk ? 1 : 0;
    }
  }
  out = target.ToBitmap();
  return inkCount > 0;
}

}  // namespace morvane
