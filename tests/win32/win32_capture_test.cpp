// Screen copies of the Win32 backend, checked pixel for pixel against windows painted in known
// colours.
#include <gtest/gtest.h>

#include <vector>

#include "platform/win32/win32_platform.h"
#include "test_window.h"

namespace morvane {
namespace {

using win32test::PumpFor;
using win32test::TestWindow;
using win32test::TestWindowDesc;

struct Capture {
  int32_t left, top, width, height;
  std::vector<uint8_t> bytes;
  bool ok = false;

  Capture(Platform& platform, int32_t l, int32_t t, int32_t w, int32_t h)
      : left(l),
        top(t),
        width(w),
        height(h),
        bytes(static_cast<std::size_t>(w) * h * 4 + 64, 0xAB) {
    ok = platform.CaptureScreen(l, t, w, h, bytes.data(), w * 4);
  }
  // The pixel at a screen point, as 0x00BBGGRR.
  Color At(int32_t x, int32_t y) const {
    const uint8_t* p = bytes.data() + (static_cast<std::size_t>(y - top) * width + (x - left)) * 4;
    return MakeColor(p[2], p[1], p[0]);
  }
  uint8_t Unused(int32_t x, int32_t y) const {
    return bytes[(static_cast<std::size_t>(y - top) * width + (x - left)) * 4 + 3];
  }
};

TestWindowDesc Quadrants(Rect rect) {
  TestWindowDesc desc;
  desc.rect = rect;
  desc.colours = {MakeColor(255, 0, 0), MakeColor(0, 255, 0), MakeColor(0, 0, 255),
                  MakeColor(17, 34, 51)};
  return desc;
}

TEST(Win32CaptureTest, CopiesAWindowPixelExactly) {
  win32::Win32Platform platform;
  TestWindow window(Quadrants({140, 120, 341, 271}));  // 201 x 151: odd sizes on purpose
  ::SetForegroundWindow(window.Hwnd());
  PumpFor(50);
  Capture capture(platform, 140, 120, 201, 151);
  ASSERT_TRUE(capture.ok);
  int wrong = 0;
  for (int32_t y = 120; y < 271; ++y) {
    for (int32_t x = 140; x < 341; ++x) {
      if (capture.At(x, y) != window.ColourAt(x - 140, y - 120) && ++wrong < 5) {
        ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << capture.At(x, y);
      }
      if (capture.Unused(x, y) != 0 && ++wrong < 5) ADD_FAILURE() << "unused byte set";
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST(Win32CaptureTest, HonoursTheStrideAndAOneByOneBlock) {
  win32::Win32Platform platform;
  TestWindow window(Quadrants({400, 300, 440, 340}));
  PumpFor(30);
  const int32_t stride = 3 * 4 + 8;  // 3 pixels a row, 8 bytes of padding left alone
  std::vector<uint8_t> bytes(static_cast<std::size_t>(stride) * 2, 0xCD);
  ASSERT_TRUE(platform.CaptureScreen(418, 318, 3, 2, bytes.data(), stride));
  // Columns 418, 419 are in the left quadrants, 420 in the right; rows 318, 319 in the top ones.
  EXPECT_EQ(MakeColor(bytes[2], bytes[1], bytes[0]), MakeColor(255, 0, 0));
  EXPECT_EQ(MakeColor(bytes[10], bytes[9], bytes[8]), MakeColor(0, 255, 0));
  EXPECT_EQ(MakeColor(bytes[stride + 10], bytes[stride + 9], bytes[stride + 8]),
            MakeColor(0, 255, 0));
  for (int i = 12; i < stride; ++i) EXPECT_EQ(bytes[static_cast<std::size_t>(i)], 0xCD) << i;

  uint8_t one[4] = {9, 9, 9, 9};
  ASSERT_TRUE(platform.CaptureScreen(439, 339, 1, 1, one, 4));
  EXPECT_EQ(MakeColor(one[2], one[1], one[0]), MakeColor(17, 34, 51));
}

TEST(Win32CaptureTest, OutsideTheScreenIsBlack) {
  win32::Win32Platform platform;
  const Size screen = platform.ScreenSize();
  ASSERT_GT(screen.width, 100);
  TestWindow topLeft(Quadrants({0, 0, 20, 20}));
  TestWindow bottomRight(
      Quadrants({screen.width - 20, screen.height - 20, screen.width, screen.height}));
  PumpFor(30);
  Capture before(platform, -6, -4, 12, 10);  // reaches 6 columns left of and 4 rows above
  ASSERT_TRUE(before.ok);
  for (int32_t y = -4; y < 6; ++y) {
    for (int32_t x = -6; x < 6; ++x) {
      const Color expected = (x < 0 || y < 0) ? 0 : MakeColor(255, 0, 0);
      ASSERT_EQ(before.At(x, y), expected) << x << "," << y;
    }
  }
  Capture after(platform, screen.width - 3, screen.height - 2, 8, 8);
  ASSERT_TRUE(after.ok);
  for (int32_t y = screen.height - 2; y < screen.height + 6; ++y) {
    for (int32_t x = screen.width - 3; x < screen.width + 5; ++x) {
      const bool on = x < screen.width && y < screen.height;
      ASSERT_EQ(after.At(x, y), on ? MakeColor(17, 34, 51) : 0) << x << "," << y;
    }
  }
  Capture away(platform, -500, -500, 10, 10);
  EXPECT_TRUE(away.ok);
  EXPECT_EQ(away.At(-495, -495), 0u);
}

TEST(Win32CaptureTest, RefusesBadArguments) {
  win32::Win32Platform platform;
  std::vector<uint8_t> bytes(64);
  EXPECT_FALSE(platform.CaptureScreen(0, 0, 0, 1, bytes.data(), 16));
  EXPECT_FALSE(platform.CaptureScreen(0, 0, 1, -1, bytes.data(), 16));
  EXPECT_FALSE(platform.CaptureScreen(0, 0, 4, 1, bytes.data(), 15));  // stride too small
  EXPECT_FALSE(platform.CaptureScreen(0, 0, 4, 1, nullptr, 16));
}

}  // namespace
}  // namespace morvane
