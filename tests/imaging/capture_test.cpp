// Screen capture, the window snapshot and region copies, on the simulated desktop.
#include <gtest/gtest.h>

#include "imaging/capture.h"
#include "platform/port.h"
#include "platform/sim/sim_platform.h"

namespace morvane {
namespace {

// A 64 x 48 screen whose pixel (x, y) has red x, green y, blue 7, with one window on it.
class CaptureTest : public ::testing::Test {
 protected:
  CaptureTest() : sim_(64, 48), scoped_(sim_) {
    for (int32_t y = 0; y < 48; ++y) {
      for (int32_t x = 0; x < 64; ++x) {
        sim_.Screen().SetPixel(x, y,
                               MakeColor(static_cast<uint8_t>(x), static_cast<uint8_t>(y), 7));
      }
    }
    window_ = sim_.AddWindow({"Chrome_WidgetWin_1", "Game", Rect{10, 5, 30, 20}});
  }

  static Color ScreenColor(int32_t x, int32_t y) {
    if (x < 0 || y < 0 || x >= 64 || y >= 48) return 0;
    return MakeColor(static_cast<uint8_t>(x), static_cast<uint8_t>(y), 7);
  }

  SimPlatform sim_;
  ScopedPlatform scoped_;
  WindowHandle window_ = kNoWindow;
};

TEST_F(CaptureTest, SnapWindowTakesOneColumnAndOneRowMore) {
  ASSERT_TRUE(SnapWindow(window_, Imaging().windowSnapshot));
  const Bitmap& snap = Imaging().windowSnapshot;
  ASSERT_EQ(GetBitmapSize(snap), (Size{21, 16}));
  EXPECT_EQ(snap.BitsPerPixel(), 32);
  EXPECT_EQ(snap.GetPixel(0, 0), ScreenColor(10, 5));
  EXPECT_EQ(snap.GetPixel(20, 15), ScreenColor(30, 20));  // the column and row just outside
}

TEST_F(CaptureTest, SnapWindowOf800By600WindowIs801By601) {
  SimPlatform big(1024, 768);
  ScopedPlatform use(big);
  const WindowHandle w = big.AddWindow({"IEFrame", "Game", Rect{100, 50, 900, 650}});
  Bitmap snap;
  ASSERT_TRUE(SnapWindow(w, snap));
  EXPECT_EQ(GetBitmapSize(snap), (Size{801, 601}));
}

TEST_F(CaptureTest, SnapWindowReplacesTheSnapshotAndReportsFailures) {
  ASSERT_TRUE(SnapWindow(window_, Imaging().windowSnapshot));
  // An unknown window: the old frame is gone and the call fails.
  EXPECT_FALSE(SnapWindow(0x7777, Imaging().windowSnapshot));
  EXPECT_TRUE(Imaging().windowSnapshot.IsNull());
  // A refused screen copy: false, but the bitmap of the right size is still handed out.
  sim_.SetCaptureFails(true);
  EXPECT_FALSE(SnapWindow(window_, Imaging().windowSnapshot));
  EXPECT_EQ(GetBitmapSize(Imaging().windowSnapshot), (Size{21, 16}));
}

TEST_F(CaptureTest, WindowPartlyOffScreenHasBlackOutside) {
  const WindowHandle w = sim_.AddWindow({"X", "Edge", Rect{-3, 40, 5, 52}});
  Bitmap snap;
  ASSERT_TRUE(SnapWindow(w, snap));
  ASSERT_EQ(GetBitmapSize(snap), (Size{9, 13}));
  EXPECT_EQ(snap.GetPixel(0, 0), 0u);                  // screen x = -3
  EXPECT_EQ(snap.GetPixel(3, 0), ScreenColor(0, 40));  // screen x = 0
  EXPECT_EQ(snap.GetPixel(8, 7), ScreenColor(5, 47));
  EXPECT_EQ(snap.GetPixel(8, 8), 0u);  // screen y = 48
}

TEST_F(CaptureTest, CaptureRegionReadsScreenOnlyForTheDesktopHandle) {
  ASSERT_TRUE(SnapWindow(window_, Imaging().windowSnapshot));
  const int capturesAfterSnap = sim_.CaptureCount();
  // Any other handle, even one naming no window, cuts from the snapshot.
  for (WindowHandle handle : {window_, WindowHandle{0x7777}, kNoWindow}) {
    Bitmap region;
    EXPECT_TRUE(CaptureRegion(handle, InclusiveRect{1, 2, 3, 4}, region));
    ASSERT_EQ(GetBitmapSize(region), (Size{3, 3}));
    EXPECT_EQ(region.GetPixel(0, 0), ScreenColor(11, 7));  // snapshot (1,2)
  }
  EXPECT_EQ(sim_.CaptureCount(), capturesAfterSnap);
  Bitmap screen;
  EXPECT_TRUE(CaptureRegion(Port().DesktopWindow(), InclusiveRect{1, 2, 3, 4}, screen));
  EXPECT_EQ(screen.GetPixel(0, 0), ScreenColor(1, 2));
  EXPECT_EQ(sim_.CaptureCount(), capturesAfterSnap + 1);
}

TEST_F(CaptureTest, CaptureScreenRegionSizesAndFailures) {
  Bitmap out;
  ASSERT_TRUE(CaptureScreenRegion(InclusiveRect{5, 6, 5, 6}, out));  // one pixel
  EXPECT_EQ(GetBitmapSize(out), (Size{1, 1}));
  EXPECT_EQ(out.GetPixel(0, 0), ScreenColor(5, 6));

  // Wholly off the screen: the copy succeeds and is black.
  ASSERT_TRUE(CaptureScreenRegion(InclusiveRect{100, 100, 101, 101}, out));
  EXPECT_EQ(out.GetPixel(1, 1), 0u);

  // Inverted or absurd rectangles: no bitmap and false, without touching the screen.
  const int before = sim_.CaptureCount();
  for (const InclusiveRect& r :
       {InclusiveRect{5, 5, 4, 5}, InclusiveRect{5, 5, 5, 4}, InclusiveRect{0, 0, 16384, 0},
        InclusiveRect{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}}) {
    out = Bitmap::Create(1, 1);
    EXPECT_FALSE(CaptureScreenRegion(r, out));
    EXPECT_TRUE(out.IsNull());
  }
  EXPECT_EQ(sim_.CaptureCount(), before);
}

TEST(CaptureWithoutBackendTest, NullBackendHasNoScreen) {
  SetPlatform(nullptr);
  Bitmap out;
  EXPECT_FALSE(CaptureScreenRegion(InclusiveRect{0, 0, 9, 9}, out));
  EXPECT_EQ(GetBitmapSize(out), (Size{10, 10}));
  EXPECT_FALSE(SnapWindow(0x1234, out));
  EXPECT_TRUE(out.IsNull());
}

struct CopyCase {
  const char* name;
  InclusiveRect rect;
  bool nullResult;
};

class CopyBitmapRegionTest : public ::testing::TestWithParam<CopyCase> {};

// Every copy has the rectangle's size, holds the source where they overlap and black elsewhere.
TEST_P(CopyBitmapRegionTest, SizeAndContent) {
  const CopyCase& c = GetParam();
  for (int bits : {1, 4, 8, 24, 32}) {
    Bitmap source = Bitmap::Create(6, 4, bits);
    if (bits <= 8) {
      // Index 0 is not black, so uncovered pixels must pick the black entry.
      source.Palette()[0] = MakeColor(255, 255, 255);
      if (bits > 1) source.Palette()[1] = MakeColor(200, 0, 0);
      source.Palette().back() = MakeColor(0, 0, 0);
    }
    source.Fill(MakeColor(200, 0, 0));
    source.SetPixel(0, 0, MakeColor(255, 255, 255));
    source.SetPixel(5, 3, MakeColor(255, 255, 255));
    Bitmap out = Bitmap::Create(1, 1);
    EXPECT_TRUE(CopyBitmapRegion(source, c.rect, out));
    if (c.nullResult) {
      EXPECT_TRUE(out.IsNull()) << bits;
      continue;
    }
    const int64_t w = int64_t{c.rect.right} - c.rect.left + 1;
    const int64_t h = int64_t{c.rect.bottom} - c.rect.top + 1;
    ASSERT_EQ(out.Width(), w);
    ASSERT_EQ(out.Height(), h);
    EXPECT_EQ(out.BitsPerPixel(), bits);
    for (int32_t y = 0; y < h; ++y) {
      for (int32_t x = 0; x < w; ++x) {
        const int32_t sx = c.rect.left + x;
        const int32_t sy = c.rect.top + y;
        const bool inside = sx >= 0 && sy >= 0 && sx < 6 && sy < 4;
        ASSERT_EQ(out.GetPixel(x, y), inside ? source.GetPixel(sx, sy) : 0u)
            << c.name << " bits " << bits << " at " << x << "," << y;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Rects, CopyBitmapRegionTest,
                         ::testing::Values(CopyCase{"inside", {1, 1, 3, 2}, false},
                                           CopyCase{"single", {5, 3, 5, 3}, false},
                                           CopyCase{"whole", {0, 0, 5, 3}, false},
                                           CopyCase{"overhangs_all_sides", {-2, -1, 7, 5}, false},
                                           CopyCase{"wholly_outside", {10, 10, 12, 11}, false},
                                           CopyCase{"negative_outside", {-5, -5, -3, -4}, false},
                                           CopyCase{"inverted_x", {3, 0, 2, 1}, true},
                                           CopyCase{"inverted_y", {0, 3, 1, 2}, true},
                                           CopyCase{"absurd", {INT32_MIN, 0, INT32_MAX, 0}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CopyBitmapRegionEdgeTest, NullSourceGivesBlackBitmapAndOutMayAliasSource) {
  Bitmap out;
  EXPECT_TRUE(CopyBitmapRegion(Bitmap(), InclusiveRect{0, 0, 2, 1}, out));
  ASSERT_EQ(GetBitmapSize(out), (Size{3, 2}));
  EXPECT_EQ(out.GetPixel(2, 1), 0u);

  Bitmap same = Bitmap::Create(4, 4);
  same.SetPixel(2, 2, MakeColor(1, 2, 3));
  EXPECT_TRUE(CopyBitmapRegion(same, InclusiveRect{2, 2, 3, 3}, same));
  ASSERT_EQ(GetBitmapSize(same), (Size{2, 2}));
  EXPECT_EQ(same.GetPixel(0, 0), MakeColor(1, 2, 3));
  EXPECT_EQ(GetBitmapSize(Bitmap()), (Size{0, 0}));
}

}  // namespace
}  // namespace morvane
