// Run on the private GNOME desktop (scripts/with-wayland.sh --compositor gnome, 1024 x 768) while
// morvane-mutter-operator answers the consent dialog: the Wayland backend picks the desktop portal
// there, says what the user must allow while the dialog is open, then sees the screen through the
// portal and reports the page that its page finder sees as the one window, which it cannot move.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/wayland/wayland_platform.h"

namespace morvane::wayland {
namespace {

constexpr const char* kAsking = "Allow Morvane to see the screen and control the pointer";
// Where the stand-in page finder says the page lies (in the picture it is given).
constexpr Rect kPage{100, 50, 948, 650};

bool WaitUntil(const std::function<bool()>& condition, int seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < until) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return condition();
}

TEST(GnomeBackend, AsksForTheScreenThenReportsTheFoundPageAsTheOneWindow) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("morvane-gnome-" + std::to_string(getpid()));
  WaylandOptions options;
  options.portalTokenFile = (folder / "session").string();
  bool sawTheScreen = false;
  options.findPage = [&](const uint8_t* pixels, Size size, int32_t stride) -> std::optional<Rect> {
    // The picture handed over is the screen itself: mutter's background is never all black.
    for (int32_t y = 0; y < size.height && !sawTheScreen; y += 16) {
      const uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * stride;
      for (int32_t x = 0; x < size.width * 4 && !sawTheScreen; ++x) sawTheScreen = row[x] != 0;
    }
    if (size != Size{1024, 768}) return std::nullopt;
    return kPage;
  };
  WaylandPlatform port(options);
  ASSERT_TRUE(port.UsesPortal());
  EXPECT_TRUE(port.MissingParts().empty());
  EXPECT_EQ(port.DesktopLimitation(), kAsking);
  EXPECT_TRUE(port.TopLevelWindows().empty());

  ASSERT_TRUE(WaitUntil([&] { return port.DesktopLimitation() != kAsking; }, 30))
      << "the consent dialog was not answered";
  EXPECT_EQ(port.ScreenSize(), (Size{1024, 768}));
  Rect bounds;
  ASSERT_TRUE(WaitUntil(
      [&] {
        const auto windows = port.TopLevelWindows();
        return windows.size() == 1 && port.GetWindowRect(windows[0], bounds) && bounds == kPage;
      },
      5))
      << port.DesktopLimitation();
  EXPECT_TRUE(sawTheScreen);
  EXPECT_EQ(port.DesktopLimitation(), "");

  const WindowHandle window = port.TopLevelWindows().at(0);
  EXPECT_EQ(port.KindOf(window).browser, BrowserFamily::kChromium);
  EXPECT_EQ(port.ForegroundWindow(), window);
  EXPECT_FALSE(port.WindowTitle(window).empty());
  const auto children = port.Descendants(window);
  ASSERT_EQ(children.size(), 1u);
  const WindowHandle page = children[0];
  EXPECT_EQ(port.KindOf(page).role, WindowRole::kBrowserPage);
  EXPECT_EQ(port.ParentWindow(page), window);
  Rect pageBounds;
  ASSERT_TRUE(port.GetWindowRect(page, pageBounds));
  EXPECT_EQ(pageBounds, kPage);
  EXPECT_EQ(port.WindowFromPoint({500, 300}), page);
  EXPECT_EQ(port.WindowFromPoint({10, 10}), kNoWindow);

  // GNOME lets no program move, resize or raise another's window.
  EXPECT_FALSE(port.ResizeWindow(window, 900, 700));
  EXPECT_FALSE(port.MoveWindow(window, 0, 0));
  EXPECT_FALSE(port.SetForegroundWindow(window));
  port.GetWindowRect(window, bounds);
  EXPECT_EQ(bounds, kPage);

  port.MovePointer(1023, 767);
  EXPECT_EQ(port.CursorPosition(), (Point{1023, 767}));
  // RemoteDesktop version 1 keeps no sessions: no token is written.
  EXPECT_FALSE(std::filesystem::exists(options.portalTokenFile));
  std::filesystem::remove_all(folder);
}

// Run while the operator shares the screen without allowing remote interaction: Morvane cannot
// play, says why, and reports no window.
TEST(GnomeBackendScreenOnly, SaysThatItMayNotControlThePointer) {
  WaylandPlatform port;
  ASSERT_TRUE(port.UsesPortal());
  ASSERT_TRUE(WaitUntil([&] { return port.DesktopLimitation() != kAsking; }, 30))
      << "the consent dialog was not answered";
  EXPECT_EQ(port.DesktopLimitation(),
            "Morvane may not see the screen and control the pointer (the user shared the screen "
            "but did not allow remote interaction); start Morvane again to be asked again");
  EXPECT_TRUE(port.TopLevelWindows().empty());
  std::vector<uint8_t> block(16 * 4);
  EXPECT_FALSE(port.CaptureScreen(0, 0, 16, 1, block.data(), 16 * 4));
}

}  // namespace
}  // namespace morvane::wayland
