// The page child of a real Chromium window: its rectangle must be exactly the page area, in a
// normal window (tab strip and toolbar drawn inside the X window) and in an --app window, and the
// discovery's resize arithmetic must bring the page to 848 x 600. Runs under openbox; skipped when
// no Chromium is installed.
// GoogleTest goes before the X headers, whose macros (None, Bool) would break it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/linux_desktop/spawn.h"
#include "platform/x11/x11_platform.h"

#include <X11/Xlib.h>

namespace morvane::x11 {
namespace {

using linux_desktop::FindExecutable;
using linux_desktop::SpawnDetached;

namespace fs = std::filesystem;

constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kBlue = 0x0000FF;

// A page whose top-left 848 x 600 block is green with one blue pixel in its corner, on red.
constexpr char kPage[] = R"(<!doctype html><html><head><title>Probe Page</title><style>
html,body{margin:0;background:#ff0000;overflow:hidden}
#block{position:absolute;left:0;top:0;width:848px;height:600px;background:#00ff00}
#corner{position:absolute;left:0;top:0;width:1px;height:1px;background:#0000ff}
</style></head><body><div id=block></div><div id=corner></div></body></html>)";

bool WaitUntil(const std::function<bool()>& condition, int seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return condition();
}

class ChromiumPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"chromium", "chromium-browser", "google-chrome"}) {
      chromium_ = FindExecutable(name);
      if (!chromium_.empty()) break;
    }
    if (chromium_.empty()) GTEST_SKIP() << "no Chromium installed";
    ASSERT_TRUE(port_.IsOpen());
    char pattern[] = "/tmp/morvane-chromium-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    directory_ = pattern;
    std::ofstream(directory_ / "page.html") << kPage;
  }

  void TearDown() override {
    if (browser_ > 0) {
      kill(-browser_, SIGTERM);
      WaitUntil([&] { return waitpid(browser_, nullptr, WNOHANG) != 0; }, 5);
      kill(-browser_, SIGKILL);
      waitpid(browser_, nullptr, 0);
    }
    std::error_code ignored;
    if (!directory_.empty()) fs::remove_all(directory_, ignored);
  }

  // Starts Chromium in a process group of its own, so that all of it can be stopped.
  void Launch(const std::vector<std::string>& extra) {
    std::vector<std::string> arguments = {
        chromium_,
        "--no-sandbox",
        "--test-type",
        "--force-device-scale-factor=1",
        "--no-first-run",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        "--user-data-dir=" + (directory_ / "profile").string(),
    };
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    browser_ = fork();
    ASSERT_GE(browser_, 0);
    if (browser_ == 0) {
      setpgid(0, 0);
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      execv(argv[0], argv.data());
      _exit(127);
    }
    setpgid(browser_, browser_);
  }

  WindowHandle AwaitBrowserWindow() {
    WindowHandle found = kNoWindow;
    WaitUntil(
        [&] {
          for (const WindowHandle window : port_.TopLevelWindows()) {
            if (port_.KindOf(window).browser == BrowserFamily::kChromium &&
                port_.WindowTitle(window).find("Probe Page") != std::string::npos &&
                port_.IsWindowVisible(window)) {
              found = window;
              return true;
            }
          }
          return false;
        },
        60);
    return found;
  }

  uint32_t PixelAt(int32_t x, int32_t y) {
    uint8_t pixel[4] = {};
    port_.CaptureScreen(x, y, 1, 1, pixel, 4);
    return (uint32_t{pixel[2]} << 16) | (uint32_t{pixel[1]} << 8) | pixel[0];
  }

  // The page child's rectangle once the page shows in it.
  Rect AwaitPage(WindowHandle browser) {
    const std::vector<WindowHandle> children = port_.Descendants(browser);
    EXPECT_EQ(children.size(), 1u);
    if (children.empty()) return {};
    Rect page;
    WaitUntil(
        [&] {
          return port_.GetWindowRect(children[0], page) && PixelAt(page.left, page.top) == kBlue;
        },
        30);
    return page;
  }

  // The block lies exactly in the page rectangle's top-left corner: its first pixel on the
  // rectangle's first, nothing of it above or to the left of the rectangle.
  void ExpectBlockAtPageCorner(const Rect& page) {
    EXPECT_EQ(PixelAt(page.left, page.top), kBlue);
    EXPECT_EQ(PixelAt(page.left + 1, page.top), kGreen);
    EXPECT_EQ(PixelAt(page.left, page.top + 1), kGreen);
    EXPECT_NE(PixelAt(page.left - 1, page.top + 1), kGreen);
    EXPECT_NE(PixelAt(page.left + 1, page.top - 1), kGreen);
  }

  // Resizes as the game window discovery does until the page is 848 x 600 (two steps at most).
  void FitPage(WindowHandle browser) {
    const WindowHandle child = port_.Descendants(browser).at(0);
    for (int step = 0; step < 3; ++step) {
      Rect c;
      Rect r;
      ASSERT_TRUE(port_.GetWindowRect(child, c));
      ASSERT_TRUE(port_.GetWindowRect(browser, r));
      const int32_t cw = c.Width();
      const int32_t ch = c.Height();
      const int32_t fit = r.Width() - cw + 848;
      if (ch != 600) {
        port_.ResizeWindow(browser, fit - 5, r.Height() - ch + 600);
      } else if (cw > 848) {
        port_.ResizeWindow(browser, fit - 5, r.Height());
      } else if (cw < 848) {
        port_.ResizeWindow(browser, fit, r.Height());
      } else {
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(500));  // Chromium lays out anew
    }
  }

  void ExpectPageFitsTheBlock(WindowHandle browser) {
    FitPage(browser);
    Rect page;
    ASSERT_TRUE(port_.GetWindowRect(port_.Descendants(browser).at(0), page));
    EXPECT_EQ(page.Width(), 848);
    EXPECT_EQ(page.Height(), 600);
    ExpectBlockAtPageCorner(page);
    EXPECT_EQ(PixelAt(page.right - 1, page.bottom - 1), kGreen);
    EXPECT_NE(PixelAt(page.right, page.bottom - 1), kGreen);
    EXPECT_NE(PixelAt(page.right - 1, page.bottom), kGreen);
  }

  X11Platform port_;
  std::string chromium_;
  fs::path directory_;
  pid_t browser_ = 0;
};

TEST_F(ChromiumPageTest, NormalWindowPageAreaIsBelowTheToolbar) {
  Launch({"--window-position=50,40", "--window-size=1000,800",
          "file://" + (directory_ / "page.html").string()});
  const WindowHandle browser = AwaitBrowserWindow();
  ASSERT_NE(browser, kNoWindow);
  ASSERT_TRUE(port_.SetForegroundWindow(browser));
  const Rect page = AwaitPage(browser);
  ASSERT_EQ(PixelAt(page.left, page.top), kBlue) << "the page never showed";
  Rect outer;
  ASSERT_TRUE(port_.GetWindowRect(browser, outer));
  EXPECT_GT(page.top - outer.top, 40) << "tab strip and toolbar lie above the page";
  ExpectBlockAtPageCorner(page);
  EXPECT_EQ(PixelAt(page.left + 900, page.top + 10), kRed) << "the page reaches to the right";
  ExpectPageFitsTheBlock(browser);
}

TEST_F(ChromiumPageTest, MaximisedWindowIsBroughtToThePageSizeToo) {
  Launch({"--window-position=50,40", "--window-size=1000,800",
          "file://" + (directory_ / "page.html").string()});
  const WindowHandle browser = AwaitBrowserWindow();
  ASSERT_NE(browser, kNoWindow);
  ASSERT_TRUE(port_.SetForegroundWindow(browser));
  Display* display = port_.XDisplay();
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = static_cast<Window>(browser);
  event.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = 1;  // add
  event.xclient.data.l[1] =
      static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False));
  event.xclient.data.l[2] =
      static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
  XSendEvent(display, DefaultRootWindow(display), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(display);
  Rect outer;
  ASSERT_TRUE(WaitUntil(
      [&] {
        return port_.GetWindowRect(browser, outer) && outer.Width() == port_.ScreenSize().width;
      },
      10));
  const Rect page = AwaitPage(browser);
  ASSERT_EQ(PixelAt(page.left, page.top), kBlue) << "the page never showed";
  ExpectBlockAtPageCorner(page);
  ExpectPageFitsTheBlock(browser);
}

TEST_F(ChromiumPageTest, AppWindowPageAreaIsTheClientArea) {
  Launch({"--window-position=300,100", "--window-size=900,700",
          "--app=file://" + (directory_ / "page.html").string()});
  const WindowHandle browser = AwaitBrowserWindow();
  ASSERT_NE(browser, kNoWindow);
  ASSERT_TRUE(port_.SetForegroundWindow(browser));
  const Rect page = AwaitPage(browser);
  ASSERT_EQ(PixelAt(page.left, page.top), kBlue) << "the page never showed";
  ExpectBlockAtPageCorner(page);
  ExpectPageFitsTheBlock(browser);
}

}  // namespace
}  // namespace morvane::x11
