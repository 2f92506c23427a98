#include "imaging/template_match.h"

#include <limits>
#include <optional>

#include "imaging/capture.h"
#include "imaging/template_search.h"

namespace morvane {
namespace {

bool IsPaletteBitmap(const Bitmap& bitmap) {
  return bitmap.BitsPerPixel() <= 8;
}

PixelRows RowsOf(const Bitmap& bitmap) {
  PixelRows rows;
  rows.top = bitmap.Row(0);
  rows.rowStep = bitmap.Stride();
  rows.width = bitmap.Width();
  rows.height = bitmap.Height();
  rows.bytesPerPixel = bitmap.BitsPerPixel() / 8;
  return rows;
}

// The shared body of every search. `allowance` applies to true-colour searches only.
bool Search(const Bitmap& image, const Bitmap& templ, Point& out, int32_t allowance) {
  if (image.IsNull() || templ.IsNull()) return false;
  std::optional<Point> corner;
  if (IsPaletteBitmap(image) || IsPaletteBitmap(templ)) {
    // Colours compared exactly, by their palette entries where there is a palette.
    const Bitmap imageColors = ConvertToDisplayFormat(image);
    const Bitmap templColors = ConvertToDisplayFormat(templ);
    corner = FindTemplateCorner(RowsOf(imageColors), RowsOf(templColors), 0, 0);
  } else {
    corner = FindTemplateCorner(RowsOf(image), RowsOf(templ), Imaging().matchTolerance, allowance);
  }
  if (!corner) return false;
  out = Point{corner->x + templ.Width() / 2, corner->y + templ.Height() / 2};
  return true;
}

// Adds the region's corner to a point found in its capture. The capture is exactly as large as
// the region, so the sum stays inside the region; the check only keeps arithmetic defined.
bool TranslateFromRegion(const Point& found, const InclusiveRect& rect, Point& out) {
  const int64_t x = int64_t{rect.left} + found.x;
  const int64_t y = int64_t{rect.top} + found.y;
  constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  if (x < kMin || x > kMax || y < kMin || y > kMax) return false;
  out = Point{static_cast<int32_t>(x), static_cast<int32_t>(y)};
  return true;
}

bool SearchRegion(WindowHandle window, const Bitmap& templ, Point& out, const InclusiveRect& rect,
                  std::optional<int32_t> percent) {
  Bitmap capture;
  CaptureRegion(window, rect, capture);  // a failed screen copy is searched all the same
  Point found;
  const bool hit = percent ? FindTemplateFuzzy(capture, templ, found, *percent)
                           : FindTemplate(capture, templ, found);
  return hit && TranslateFromRegion(found, rect, out);
}

}  // namespace

int32_t FuzzyAllowance(int32_t percent, int32_t width, int32_t height) {
  const int64_t pixels = int64_t{width} * height;
  const float allowance = static_cast<float>(percent) / 100.0f * static_cast<float>(pixels);
  if (allowance >= static_cast<float>(pixels)) return static_cast<int32_t>(pixels);
  if (allowance <= -1.0f) return -1;
  return static_cast<int32_t>(allowance);  // truncates toward zero
}

bool FindTemplate(const Bitmap& image, const Bitmap& templ, Point& out) {
  return Search(image, templ, out, 0);
}

bool FindTemplateFuzzy(const Bitmap& image, const Bitmap& templ, Point& out, int32_t percent) {
  return Search(image, templ, out, FuzzyAllowance(percent, templ.Width(), templ.Height()));
}

bool FindTemplateInWindow(WindowHandle window, const Bitmap& templ, Point& out,
                          const InclusiveRect& rect) {
  return SearchRegion(window, templ, out, rect, std::nullopt);
}

bool FindTemplateInWindowFuzzy(WindowHandle window, const Bitmap& templ, Point& out,
                               const InclusiveRect& rect, int32_t percent) {
  return SearchRegion(window, templ, out, rect, percent);
}

bool FindResourceInWindow(WindowHandle window, uint16_t id, Point& out, const InclusiveRect& rect) {
  const Bitmap templ = LoadResourceBitmap(id);
  return FindTemplateInWindow(window, templ, out, rect);
}

bool FindResourceInWindowFuzzy(WindowHandle window, uint16_t id, Point& out,
                               const InclusiveRect& rect, int32_t percent) {
  const Bitmap templ = LoadResourceBitmap(id);
  return FindTemplateInWindowFuzzy(window, templ, out, rect, percent);
}

bool FindResourceInBitmap(const Bitmap& image, uint16_t id, Point& out) {
  const Bitmap templ = LoadResourceBitmap(id);
  return FindTemplate(image, templ, out);
}

}  // namespace morvane
