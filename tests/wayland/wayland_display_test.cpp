// The Wayland backend on a real compositor from scripts/with-wayland.sh, without windows: a
// headless sway (background colour #3a4a5a, no input devices of its own) or a virtual KWin
// (black background), told apart by SWAYSOCK.
#include <gtest/gtest.h>

#include <cstdlib>

#include <nlohmann/json.hpp>
#include <vector>

#include "platform/wayland/sway_ipc.h"
#include "platform/wayland/wayland_platform.h"

namespace morvane::wayland {
namespace {

bool OnSway() {
  return std::getenv("SWAYSOCK") != nullptr;
}

class WaylandDisplay : public ::testing::Test {
 protected:
  WaylandPlatform port_;
};

TEST_F(WaylandDisplay, OffersEverythingTheBackendNeeds) {
  EXPECT_EQ(port_.MissingParts(), std::vector<std::string>{});
  EXPECT_EQ(port_.ScreenSize(), (Size{640, 480}));
  Rect desktop;
  ASSERT_TRUE(port_.GetWindowRect(port_.DesktopWindow(), desktop));
  EXPECT_EQ(desktop, (Rect{0, 0, 640, 480}));
}

TEST_F(WaylandDisplay, CopiesTheScreenPixelExactAndBlackOffIt) {
  // The compositor draws the pointer into its copies: it goes to the middle of the screen, which
  // no block below reaches.
  port_.MovePointer(320, 240);
  port_.Sleep(50);
  const uint8_t kBlue = OnSway() ? 0x5a : 0, kGreen = OnSway() ? 0x4a : 0,
                kRed = OnSway() ? 0x3a : 0;
  struct Case {
    int32_t left, top, width, height;
  };
  for (const Case& c : {Case{0, 0, 640, 200}, Case{100, 50, 33, 17}, Case{-10, -5, 40, 30},
                        Case{600, 440, 60, 20}}) {
    const int32_t stride = c.width * 4 + 8;
    std::vector<uint8_t> pixels(static_cast<std::size_t>(stride) * c.height, 0x77);
    ASSERT_TRUE(port_.CaptureScreen(c.left, c.top, c.width, c.height, pixels.data(), stride));
    for (int32_t y = 0; y < c.height; ++y) {
      for (int32_t x = 0; x < c.width; ++x) {
        const uint8_t* p = &pixels[static_cast<std::size_t>(y) * stride + x * 4];
        const int32_t sx = c.left + x, sy = c.top + y;
        const bool on = sx >= 0 && sy >= 0 && sx < 640 && sy < 480;
        ASSERT_EQ(p[0], on ? kBlue : 0) << sx << "," << sy;
        ASSERT_EQ(p[1], on ? kGreen : 0) << sx << "," << sy;
        ASSERT_EQ(p[2], on ? kRed : 0) << sx << "," << sy;
      }
    }
  }
}

TEST_F(WaylandDisplay, VirtualDevicesJoinTheSeatAndStay) {
  if (!OnSway()) GTEST_SKIP() << "only sway lists the seat's devices";
  port_.MovePointer(200, 100);
  port_.SendKey(Key::kControl, true);
  port_.SendKey(Key::kControl, false);
  port_.Sleep(100);
  EXPECT_EQ(port_.CursorPosition(), (Point{200, 100}));
  SwayIpc sway;
  const auto seats = sway.Request(SwayMessage::kGetSeats);
  ASSERT_TRUE(seats);
  const nlohmann::json json = nlohmann::json::parse(*seats);
  ASSERT_TRUE(json.is_array() && !json.empty());
  // Pointer (1) and keyboard (2) capabilities, from the backend's own devices.
  EXPECT_EQ(json[0].value("capabilities", 0), 3) << *seats;
}

TEST_F(WaylandDisplay, UnknownWindowsAreRefused) {
  EXPECT_TRUE(port_.TopLevelWindows().empty());
  Rect r;
  for (const WindowHandle w : {WindowHandle{12345}, WindowHandle{(WindowHandle{1} << 32) | 5}}) {
    EXPECT_FALSE(port_.IsLiveWindow(w));
    EXPECT_FALSE(port_.GetWindowRect(w, r));
    EXPECT_FALSE(port_.ResizeWindow(w, 800, 600));
    EXPECT_FALSE(port_.MoveWindow(w, 0, 0));
    EXPECT_FALSE(port_.SetForegroundWindow(w));
  }
  EXPECT_EQ(port_.WindowFromPoint({10, 10}), kNoWindow);
  EXPECT_EQ(port_.ForegroundWindow(), kNoWindow);
}

}  // namespace
}  // namespace morvane::wayland
