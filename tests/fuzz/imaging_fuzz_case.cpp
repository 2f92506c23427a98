#include "imaging_fuzz_case.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <vector>

#include "fuzz_bytes.h"
#include "imaging/capture.h"
#include "imaging/glyph_runs.h"
#include "imaging/glyph_table.h"
#include "imaging/glyph_table_writer.h"
#include "imaging/image_buffer.h"
#include "imaging/template_match.h"
#include "imaging/text_recog.h"

namespace morvane::fuzz {

namespace {

// The largest area an accepted size may have here: larger images are legal but would make a case
// slow and, on a shared machine, hungry.
constexpr int64_t kMaxArea = int64_t{1} << 18;
constexpr int32_t kMaxSide = 16384;
// Any handle but the desktop makes CaptureRegion read the window snapshot.
constexpr WindowHandle kSnapshotWindow = 0x5005;

class Checks {
 public:
  void Expect(bool ok, const std::string& what) {
    if (!ok && first_.empty()) first_ = what;
  }
  const std::string& First() const { return first_; }

 private:
  std::string first_;
};

template <typename R>
std::string Str(const R& r) {
  std::ostringstream s;
  s << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
  return s.str();
}

std::string Str(const Point& p) {
  std::ostringstream s;
  s << "(" << p.x << "," << p.y << ")";
  return s.str();
}

std::string Str(const Bitmap& b) {
  std::ostringstream s;
  s << b.Width() << "x" << b.Height() << "@" << b.BitsPerPixel();
  return s.str();
}

bool Within(Color pixel, Color wanted, int64_t tolerance) {
  const auto near = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
  return near(RedOf(pixel), RedOf(wanted)) && near(GreenOf(pixel), GreenOf(wanted)) &&
         near(BlueOf(pixel), BlueOf(wanted));
}

// Size of a rectangle, when it is one that operations accept.
bool AcceptedSize(const InclusiveRect& r, int64_t& width, int64_t& height) {
  width = int64_t{r.right} - r.left + 1;
  height = int64_t{r.bottom} - r.top + 1;
  return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide;
}

// A rectangle to pass to an operation that copies it: accepted ones stay small.
bool AffordableRect(const InclusiveRect& r) {
  int64_t width = 0;
  int64_t height = 0;
  return !AcceptedSize(r, width, height) || width * height <= kMaxArea;
}

template <typename R = InclusiveRect>
R RandomRect(FuzzBytes& in, int32_t width, int32_t height) {
  R r;
  r.left = in.Coordinate(-3, width + 3);
  r.top = in.Coordinate(-3, height + 3);
  // Otherwise a small rectangle from the corner, held inside the 32-bit range.
  const auto beyond = [&in](int32_t from) {
    return static_cast<int32_t>(
        std::min<int64_t>(int64_t{from} + in.Range(0, 24), std::numeric_limits<int32_t>::max()));
  };
  r.right = in.Bool() ? in.Coordinate(-3, width + 3) : beyond(r.left);
  r.bottom = in.Bool() ? in.Coordinate(-3, height + 3) : beyond(r.top);
  return r;
}

int32_t RandomSide(FuzzBytes& in) {
  switch (in.Byte() % 16) {
    case 0:
      return static_cast<int32_t>(in.Range(0, 300));
    case 1:
      return static_cast<int32_t>(in.Range(0, 2));
    default:
      return static_cast<int32_t>(in.Range(0, 40));
  }
}

// A few colours that the image is made of, and colours near them.
std::vector<Color> RandomColors(FuzzBytes& in) {
  std::vector<Color> colors = {MakeColor(255, 255, 255), MakeColor(0, 0, 0)};
  const int extra = static_cast<int>(in.Range(0, 3));
  for (int i = 0; i < extra; ++i) colors.push_back(in.U32() & 0xFFFFFF);
  if (in.Bool()) {
    const Color base =
        colors[static_cast<std::size_t>(in.Range(0, static_cast<int64_t>(colors.size()) - 1))];
    const int d = static_cast<int>(in.Range(-70, 70));
    const auto shift = [d](uint8_t c) { return static_cast<uint8_t>(std::clamp(c + d, 0, 255)); };
    colors.push_back(MakeColor(shift(RedOf(base)), shift(GreenOf(base)), shift(BlueOf(base))));
  }
  return colors;
}

Color PickColor(FuzzBytes& in, const std::vector<Color>& colors) {
  if (in.Byte() % 8 == 0) return in.U32();  // the unused top byte set now and then
  return colors[static_cast<std::size_t>(in.Range(0, static_cast<int64_t>(colors.size()) - 1))];
}

Bitmap RandomImage(FuzzBytes& in, const std::vector<Color>& colors) {
  const int bits = in.OneOf({32, 32, 32, 24, 8, 4, 1});
  int32_t width = RandomSide(in);
  int32_t height = RandomSide(in);
  if (int64_t{width} * height > kMaxArea)
    height = static_cast<int32_t>(kMaxArea / std::max(width, 1));
  Bitmap image = Bitmap::Create(width, height, bits);
  if (image.IsNull()) return image;
  if (bits <= 8) {
    for (std::size_t i = 0; i < image.Palette().size(); ++i) {
      image.Palette()[i] =
          i < colors.size() && in.Byte() % 4 != 0 ? colors[i] : in.U32() & 0xFFFFFF;
    }
  }
  const Color background = colors[0];
  switch (in.Byte() % 3) {
    case 0:  // noise of the few colours
      for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) image.SetPixel(x, y, PickColor(in, colors));
      }
      break;
    case 1: {  // a background with strokes: glyph-like columns and blank gaps
      image.Fill(background);
      const int strokes = static_cast<int>(in.Range(0, 12));
      for (int s = 0; s < strokes; ++s) {
        const Color ink = PickColor(in, colors);
        const int32_t x = static_cast<int32_t>(in.Range(0, width - 1));
        const int32_t y = static_cast<int32_t>(in.Range(0, height - 1));
        const int32_t w = static_cast<int32_t>(in.Range(1, 4));
        const int32_t h = static_cast<int32_t>(in.Range(1, 16));
        for (int32_t dy = 0; dy < h; ++dy) {
          for (int32_t dx = 0; dx < w; ++dx) {
            if (in.Byte() % 5 != 0) image.SetPixel(x + dx, y + dy, ink);
          }
        }
      }
      break;
    }
    default:  // raw bytes
      for (int32_t y = 0; y < height; ++y) {
        uint8_t* row = image.Row(y);
        for (int32_t i = 0; i < image.Stride(); ++i) row[i] = in.Byte();
      }
      break;
  }
  return image;
}

// ---------------------------------------------------------------------------------------------
// The image container.

void CheckImageBuffer(FuzzBytes& in, const Bitmap& image, Checks& checks) {
  {
    ImageBuffer buffer;
    const int32_t width = in.Coordinate(0, 40);
    const int32_t height = in.Coordinate(0, 40);
    const int depth = in.OneOf({std::numeric_limits<int32_t>::min(), -5, 0, 1, 2, 3, 4, 5, 8, 9, 15,
                                16, 24, 32, 64, std::numeric_limits<int32_t>::max()});
    const bool acceptable = width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide;
    if (acceptable && int64_t{width} * height > kMaxArea) return;
    const bool ok = buffer.Allocate(width, height, depth);
    const std::string what = "Allocate(" + std::to_string(width) + "," + std::to_string(height) +
                             "," + std::to_string(depth) + ")";
    checks.Expect(ok == acceptable, what + " result");
    if (ok) {
      const int bits = depth <= 1 ? 1 : depth <= 4 ? 4 : depth <= 8 ? 8 : 24;
      const int64_t stride = (int64_t{width} * bits + 31) / 32 * 4;
      const int64_t paletteBytes = bits == 24 ? 0 : 4 * (int64_t{1} << bits);
      checks.Expect(buffer.Width() == width && buffer.Height() == height, what + " size");
      checks.Expect(buffer.BitsPerPixel() == bits, what + " depth");
      checks.Expect(buffer.RowStride() == stride, what + " stride");
      checks.Expect(buffer.HasPalette() == (bits != 24), what + " palette");
      checks.Expect(
          static_cast<int64_t>(buffer.Block().size()) == 40 + paletteBytes + stride * height,
          what + " block size");
      checks.Expect(buffer.Bits(0) != nullptr && buffer.Bits(height - 1) != nullptr &&
                        buffer.Bits(height) == nullptr && buffer.Bits(-1) == nullptr,
                    what + " rows");
      const uint32_t corner = buffer.PixelColor(0, 0);
      const int writes = static_cast<int>(in.Range(0, 8));
      for (int i = 0; i < writes; ++i) {
        const int32_t x = in.Coordinate(-2, width + 1);
        const int32_t y = in.Coordinate(-2, height + 1);
        const Color color = in.U32();
        buffer.SetPixel(x, y, color);
        const bool inside = x >= 0 && y >= 0 && x < width && y < height;
        if (!inside) {
          checks.Expect(buffer.PixelColor(x, y) == buffer.PixelColor(0, 0),
                        what + " PixelColor outside");
        } else if (bits == 24) {
          const uint32_t expected = uint32_t{BlueOf(color)} | (uint32_t{GreenOf(color)} << 8) |
                                    (uint32_t{RedOf(color)} << 16);
          checks.Expect(buffer.PixelColor(x, y) == expected, what + " SetPixel/PixelColor");
        }
      }
      if (writes == 0) checks.Expect(buffer.PixelColor(-1, 0) == corner, what + " corner");
      const Bitmap back = buffer.ToBitmap();
      checks.Expect(back.Width() == width && back.Height() == height, what + " ToBitmap size");
    } else {
      checks.Expect(buffer.IsEmpty() && buffer.Width() == 0 && buffer.Bits(0) == nullptr &&
                        buffer.PixelColor(0, 0) == 0 && buffer.ToBitmap().IsNull(),
                    what + " failed but not empty");
    }
  }
  {
    ImageBuffer buffer;
    const bool ok = buffer.FromBitmap(image);
    checks.Expect(ok == !image.IsNull(), "FromBitmap " + Str(image));
    if (!ok) return;
    const int expectedBits = image.BitsPerPixel() > 8 ? 24 : image.BitsPerPixel();
    checks.Expect(buffer.BitsPerPixel() == expectedBits, "FromBitmap depth " + Str(image));
    const Bitmap back = buffer.ToBitmap();
    checks.Expect(back.Width() == image.Width() && back.Height() == image.Height() &&
                      back.BitsPerPixel() == expectedBits,
                  "ToBitmap of FromBitmap " + Str(image));
    if (back.Width() != image.Width() || back.Height() != image.Height()) return;
    for (int32_t y = 0; y < image.Height(); ++y) {
      for (int32_t x = 0; x < image.Width(); ++x) {
        const uint32_t entry = buffer.PixelColor(x, image.Height() - 1 - y);
        const Color fromEntry =
            MakeColor(static_cast<uint8_t>(entry >> 16), static_cast<uint8_t>(entry >> 8),
                      static_cast<uint8_t>(entry));
        if (back.GetPixel(x, y) != image.GetPixel(x, y) || fromEntry != image.GetPixel(x, y)) {
          checks.Expect(false, "round trip pixel (" + std::to_string(x) + "," + std::to_string(y) +
                                   ") of " + Str(image));
          return;
        }
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Pixel primitives.

void CheckPixelPrimitives(FuzzBytes& in, const Bitmap& image, const std::vector<Color>& colors,
                          Checks& checks) {
  const int32_t width = image.Width();
  const int32_t height = image.Height();
  const Color ink = PickColor(in, colors);
  const Color background = PickColor(in, colors);
  const int32_t tolerance = in.Coordinate(-2, 90);

  // CountColorPixels and Binarize against a pixel-by-pixel count.
  int64_t matching = 0;
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) matching += Within(image.GetPixel(x, y), ink, tolerance);
  }
  const std::string what =
      Str(image) + " ink " + std::to_string(ink) + " tolerance " + std::to_string(tolerance);
  checks.Expect(CountColorPixels(image, ink, tolerance) == matching, "CountColorPixels " + what);
  Bitmap twoColor;
  const bool anyInk = Binarize(image, ink, background, twoColor, tolerance);
  checks.Expect(anyInk == (matching > 0), "Binarize result " + what);
  if (image.IsNull()) {
    checks.Expect(twoColor.IsNull(), "Binarize of null " + what);
  } else {
    checks.Expect(
        twoColor.Width() == width && twoColor.Height() == height && twoColor.BitsPerPixel() == 24,
        "Binarize size " + what);
    if (twoColor.Width() == width && twoColor.Height() == height) {
      for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
          const Color expected = Within(image.GetPixel(x, y), ink, tolerance) ? ink : background;
          if (twoColor.GetPixel(x, y) != (expected & 0xFFFFFF)) {
            checks.Expect(false, "Binarize pixel (" + std::to_string(x) + "," + std::to_string(y) +
                                     ") " + what);
            y = height;
            break;
          }
        }
      }
    }
  }

  // FindColorPixel against a literal scan of the clipped, right- and bottom-exclusive rectangle.
  const Rect scan = RandomRect<Rect>(in, width, height);
  Imaging().matchTolerance = in.Coordinate(-2, 90);
  const bool fromBottom = in.Bool();
  Point out{4242, 4343};
  const bool found = FindColorPixel(image, ink, out, scan, fromBottom);
  const std::string where = "FindColorPixel " + Str(image) + " " + Str(scan) +
                            (fromBottom ? " from bottom" : " from top") + " tolerance " +
                            std::to_string(Imaging().matchTolerance);
  if (scan.left >= 0 && scan.top >= 0) {
    const int32_t l = std::min(scan.left, width);
    const int32_t t = std::min(scan.top, height);
    const int32_t r = std::min(scan.right, width);
    const int32_t b = std::min(scan.bottom, height);
    if (l == width || t == height) {
      checks.Expect(!found && out == Point{4242, 4343}, where + ": out of the image");
    } else {
      Point expected{-1, -1};
      for (int32_t i = t; i < b && expected.x < 0; ++i) {
        const int32_t y = fromBottom ? b - 1 - (i - t) : i;
        for (int32_t x = l; x < r; ++x) {
          if (Within(image.GetPixel(x, y), ink, Imaging().matchTolerance)) {
            expected = Point{x, y};
            break;
          }
        }
      }
      checks.Expect(found == (expected.x >= 0) && out == expected,
                    where + ": got " + Str(out) + " want " + Str(expected));
    }
  }
  Imaging().matchTolerance = 0;

  // CopyBitmapRegion: the copy has the rectangle's size; pixels inside the source are copied.
  const InclusiveRect rect = RandomRect(in, width, height);
  if (!AffordableRect(rect)) return;
  Bitmap copy = Bitmap::Create(3, 3);
  checks.Expect(CopyBitmapRegion(image, rect, copy), "CopyBitmapRegion result");
  int64_t copyWidth = 0;
  int64_t copyHeight = 0;
  const std::string cut = "CopyBitmapRegion " + Str(image) + " " + Str(rect);
  if (!AcceptedSize(rect, copyWidth, copyHeight)) {
    checks.Expect(copy.IsNull(), cut + ": refused rectangle gave a bitmap");
    return;
  }
  checks.Expect(copy.Width() == copyWidth && copy.Height() == copyHeight, cut + ": size");
  if (copy.Width() != copyWidth || copy.Height() != copyHeight) return;
  for (int s = 0; s < 64; ++s) {
    const int32_t x = static_cast<int32_t>(in.Range(0, copyWidth - 1));
    const int32_t y = static_cast<int32_t>(in.Range(0, copyHeight - 1));
    const int64_t sx = int64_t{rect.left} + x;
    const int64_t sy = int64_t{rect.top} + y;
    const bool inside = sx >= 0 && sy >= 0 && sx < width && sy < height;
    if (inside) {
      checks.Expect(
          copy.GetPixel(x, y) == image.GetPixel(static_cast<int32_t>(sx), static_cast<int32_t>(sy)),
          cut + ": copied pixel");
    } else if (image.IsNull() || image.BitsPerPixel() > 8) {
      checks.Expect(copy.GetPixel(x, y) == 0, cut + ": outside pixel not black");
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Template matching against a literal scan.

bool LiteralFind(const Bitmap& image, const Bitmap& templ, int64_t tolerance, double allowance,
                 Point& topLeft) {
  const int32_t w = templ.Width();
  const int32_t h = templ.Height();
  for (int32_t t = 0; t + h <= image.Height(); ++t) {
    for (int32_t x = 0; x + w <= image.Width(); ++x) {
      int64_t misses = 0;
      for (int32_t ty = 0; ty < h && misses <= allowance; ++ty) {
        for (int32_t tx = 0; tx < w; ++tx) {
          if (!Within(image.GetPixel(x + tx, t + ty), templ.GetPixel(tx, ty), tolerance)) ++misses;
        }
      }
      if (static_cast<double>(misses) <= allowance) {
        topLeft = Point{x, t};
        return true;
      }
    }
  }
  return false;
}

double Allowance(int32_t percent, int32_t w, int32_t h) {
  float share = static_cast<float>(percent) / 100.0f;
  share = share * static_cast<float>(int64_t{w} * h);
  return std::trunc(static_cast<double>(share));
}

void CheckTemplateMatching(FuzzBytes& in, const Bitmap& image, const std::vector<Color>& colors,
                           Checks& checks) {
  Bitmap templ;
  switch (in.Byte() % 4) {
    case 0:
    case 1: {  // a piece of the image, sometimes reaching outside it, sometimes touched up
      InclusiveRect piece;
      piece.left = static_cast<int32_t>(in.Range(-2, std::max(image.Width(), 1)));
      piece.top = static_cast<int32_t>(in.Range(-2, std::max(image.Height(), 1)));
      piece.right = piece.left + static_cast<int32_t>(in.Range(0, 8));
      piece.bottom = piece.top + static_cast<int32_t>(in.Range(0, 8));
      CopyBitmapRegion(image, piece, templ);
      const int touches = in.Byte() % 4 == 0 ? static_cast<int>(in.Range(1, 3)) : 0;
      for (int i = 0; i < touches && !templ.IsNull(); ++i) {
        templ.SetPixel(static_cast<int32_t>(in.Range(0, templ.Width() - 1)),
                       static_cast<int32_t>(in.Range(0, templ.Height() - 1)),
                       PickColor(in, colors));
      }
      break;
    }
    case 2:  // independent, possibly larger than the image
      templ = RandomImage(in, colors);
      break;
    default: {
      templ = Bitmap::Create(static_cast<int32_t>(in.Range(1, 3)),
                             static_cast<int32_t>(in.Range(1, 3)), in.OneOf({32, 24, 8}));
      if (!templ.IsNull()) {
        if (templ.BitsPerPixel() == 8) {
          for (std::size_t i = 0; i < colors.size(); ++i) templ.Palette()[i] = colors[i];
        }
        templ.Fill(PickColor(in, colors));
      }
      break;
    }
  }
  Imaging().matchTolerance = in.Coordinate(-2, 90);
  const int32_t tolerance = Imaging().matchTolerance;
  const bool fuzzy = in.Bool();
  const int32_t percent = in.Coordinate(-5, 120);
  Point out{7777, 8888};
  const bool found =
      fuzzy ? FindTemplateFuzzy(image, templ, out, percent) : FindTemplate(image, templ, out);

  // The window forms over the same picture: their points are the region's plus its corner.
  Imaging().windowSnapshot = image.Clone();
  const InclusiveRect rect = RandomRect(in, image.Width(), image.Height());
  Point windowOut{7777, 8888};
  bool windowFound = false;
  if (AffordableRect(rect)) {
    windowFound = fuzzy
                      ? FindTemplateInWindowFuzzy(kSnapshotWindow, templ, windowOut, rect, percent)
                      : FindTemplateInWindow(kSnapshotWindow, templ, windowOut, rect);
  }
  Imaging().matchTolerance = 0;

  const std::string what = std::string(fuzzy ? "FindTemplateFuzzy " : "FindTemplate ") +
                           Str(image) + " in " + Str(templ) + " tolerance " +
                           std::to_string(tolerance) + " percent " + std::to_string(percent);
  if (image.IsNull() || templ.IsNull()) {
    checks.Expect(!found && out == Point{7777, 8888}, what + ": found in a null image");
    return;
  }
  const int64_t cost = int64_t{image.Width()} * image.Height() * templ.Width() * templ.Height();
  if (cost > 400000) return;
  const bool palette = image.BitsPerPixel() <= 8 || templ.BitsPerPixel() <= 8;
  const int64_t literalTolerance = palette ? 0 : tolerance;
  const double allowance =
      (!fuzzy || palette) ? 0.0 : Allowance(percent, templ.Width(), templ.Height());
  Point topLeft;
  const bool expected = LiteralFind(image, templ, literalTolerance, allowance, topLeft);
  const Point centre = expected
                           ? Point{topLeft.x + templ.Width() / 2, topLeft.y + templ.Height() / 2}
                           : Point{7777, 8888};
  checks.Expect(found == expected && out == centre,
                what + ": got " + Str(out) + " want " + Str(centre));

  if (!AffordableRect(rect)) return;
  Bitmap region;
  CaptureRegion(kSnapshotWindow, rect, region);
  Point regionTopLeft;
  const bool regionExpected =
      !region.IsNull() && LiteralFind(region, templ, literalTolerance,
                                      (!fuzzy || palette || region.BitsPerPixel() <= 8)
                                          ? 0.0
                                          : Allowance(percent, templ.Width(), templ.Height()),
                                      regionTopLeft);
  const Point regionCentre = regionExpected ? Point{rect.left + regionTopLeft.x + templ.Width() / 2,
                                                    rect.top + regionTopLeft.y + templ.Height() / 2}
                                            : Point{7777, 8888};
  checks.Expect(windowFound == regionExpected && windowOut == regionCentre,
                what + " window rect " + Str(rect) + ": got " + Str(windowOut) + " want " +
                    Str(regionCentre));
}

// ---------------------------------------------------------------------------------------------
// Rank reading and the glyph table.

std::vector<int32_t> RandomGlyphTable(FuzzBytes& in, int32_t setId) {
  std::vector<int32_t> table;
  if (in.Byte() % 4 != 0) table = {setId, static_cast<int32_t>(in.Range(-5, 105)), 0};
  const int64_t length = in.Range(0, 160);
  for (int64_t i = 0; i < length; ++i) {
    switch (in.Byte() % 20) {
      case 0:
      case 1:
      case 2:
      case 3:
        table.push_back(0);
        break;
      case 4:
        table.push_back(in.OneOf({-9999, -1, -9, -65, -74, -75, -81, -84, -300}));
        break;
      case 5:
        table.push_back(kGlyphSetEnd);
        break;
      case 6:
        table.push_back(setId);
        break;
      case 7:
        table.push_back(static_cast<int32_t>(in.U32()));
        break;
      default:
        table.push_back(static_cast<int32_t>(in.Range(1, 7)));
        break;
    }
  }
  return table;
}

std::vector<int32_t> RowsOnly(const std::vector<int32_t>& reference) {
  return std::vector<int32_t>(reference.begin(), reference.end() - 1);
}

void CheckRankReading(FuzzBytes& in, const Bitmap& image, const std::vector<Color>& colors,
                      Checks& checks) {
  const int32_t setId = in.OneOf({kCardRankGlyphSet, 3, 0, 1, 65, kGlyphSetEnd, -74});
  const bool builtIn = in.Byte() % 4 == 0;
  const std::vector<int32_t> table = builtIn ? std::vector<int32_t>() : RandomGlyphTable(in, setId);
  const std::span<const int32_t> tableView =
      builtIn ? BuiltInGlyphTable() : std::span<const int32_t>(table);
  TextRecog recog(tableView);
  const int32_t readSet = in.Bool() ? setId : in.OneOf({setId, 2, 7, kCardRankGlyphSet});
  recog.Init(kSnapshotWindow, readSet);

  // Every character read comes from the set, or is '.'.
  std::string alphabet = ".";
  if (const auto set = FindGlyphSet(tableView, readSet)) {
    for (const GlyphReference& reference : set->references) {
      alphabet += reference.character;
      checks.Expect(
          reference.rows.data() >= tableView.data() &&
              reference.rows.data() + reference.rows.size() <= tableView.data() + tableView.size(),
          "glyph reference outside its table");
    }
  }

  Imaging().windowSnapshot = image.Clone();
  Imaging().matchTolerance = in.Byte() % 4 == 0 ? in.Coordinate(-2, 300) : 0;
  const InclusiveRect rect = RandomRect(in, image.Width(), image.Height());
  const Color ink = PickColor(in, colors);
  const Color background = PickColor(in, colors);
  const int32_t tolerance = in.Coordinate(-2, 300);
  if (AffordableRect(rect)) {
    const std::string text = recog.ReadText(rect, ink, background, tolerance);
    int64_t rectWidth = 0;
    int64_t rectHeight = 0;
    const int64_t columns = AcceptedSize(rect, rectWidth, rectHeight) ? rectWidth : 0;
    const std::string what = "ReadText " + Str(image) + " " + Str(rect) + " -> \"" + text + "\"";
    checks.Expect(static_cast<int64_t>(text.size()) <= columns / 2, what + ": too many glyphs");
    checks.Expect(text.find_first_not_of(alphabet) == std::string::npos,
                  what + ": character outside the set");
  }
  Imaging().matchTolerance = 0;

  // Column scans stay inside the image.
  const int32_t from = in.Coordinate(-3, image.Width() + 3);
  const int32_t start = recog.FindGlyphStart(image, from, ink);
  const int32_t end = recog.FindGlyphEnd(image, from, ink);
  for (const int32_t c : {start, end}) {
    checks.Expect(c == -1 || (c >= std::max(from, 0) && c < image.Width()),
                  "glyph column " + std::to_string(c) + " from " + std::to_string(from) + " in " +
                      Str(image));
  }
  const char identified = recog.IdentifyGlyph(image, ink, background);
  checks.Expect(alphabet.find(identified) != std::string::npos, "IdentifyGlyph outside the set");

  // The run-length form accounts for every pixel, and a glyph scores 100 against itself.
  const GlyphRuns runs = EncodeGlyphRuns(image, background);
  checks.Expect(runs.RowCount() == static_cast<std::size_t>(image.Height()), "glyph run rows");
  int64_t inkPixels = 0;
  bool leadingInk = false;
  for (int32_t y = 0; y < image.Height(); ++y) {
    for (int32_t x = 0; x < image.Width(); ++x) {
      inkPixels += image.GetPixel(x, y) != (background & 0xFFFFFF);
    }
    const auto row = runs.Row(static_cast<std::size_t>(y));
    int64_t sum = 0;
    for (const int32_t run : row) sum += run;
    checks.Expect(sum == image.Width(), "glyph run row width");
    leadingInk = leadingInk || (!row.empty() && row[0] == 0);
  }
  checks.Expect(runs.InkCount() == inkPixels, "glyph ink count");
  const auto reference = EncodeGlyphReference(runs, 'Z');
  if (reference && inkPixels > 0) {
    checks.Expect(ScoreGlyph(runs, RowsOnly(*reference)) == 100, "glyph against itself");
    std::vector<int32_t> own = {9, 65, 0};
    own.insert(own.end(), reference->begin(), reference->end());
    own.push_back(kGlyphSetEnd);
    TextRecog self(own);
    self.Init(kSnapshotWindow, 9);
    checks.Expect(self.IdentifyGlyph(image, ink, background) == 'Z', "glyph not read as itself");
  }
  checks.Expect(!reference || !leadingInk, "a row that begins with ink was written to a table");
}

}  // namespace

std::string RunImagingFuzzCase(const uint8_t* data, std::size_t size) {
  FuzzBytes in(data, size);
  Checks checks;
  Imaging().Reset();
  const std::vector<Color> colors = RandomColors(in);
  const Bitmap image = RandomImage(in, colors);
  switch (in.Byte() % 4) {
    case 0:
      CheckImageBuffer(in, image, checks);
      break;
    case 1:
      CheckPixelPrimitives(in, image, colors, checks);
      break;
    case 2:
      CheckTemplateMatching(in, image, colors, checks);
      break;
    default:
      CheckRankReading(in, image, colors, checks);
      break;
  }
  Imaging().Reset();
  return checks.First();
}

}  // namespace morvane::fuzz
