// practice-host.exe as Morvane meets it under Wine: a browser-like window whose page child shows
// the practice page pixel for pixel, takes injected clicks, zooms with the browser's keys and
// follows a resize.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/win32/win32_platform.h"
#include "practice-host/page_view.h"
#include "practice/layout.h"
#include "practice/page_renderer.h"
#include "test_window.h"

namespace morvane {
namespace {

using win32test::PumpFor;
using win32test::PumpUntil;

// A Unix path of the build tree as Wine's Z: drive shows it.
std::string WindowsPath(std::string path) {
  if (!path.empty() && path[0] == '/') path = "Z:" + path;
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class PracticeHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char folder[MAX_PATH];
    ::GetTempPathA(MAX_PATH, folder);
    logPath_ = std::string(folder) + "morvane-practice-host-test.log";
    ::DeleteFileA(logPath_.c_str());
    std::string command =
        "\"" + WindowsPath(MORVANE_PRACTICE_HOST_EXE) + "\" --seed 9 --log \"" + logPath_ + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    ASSERT_TRUE(::CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                 nullptr, &startup, &process_));
    ::CloseHandle(process_.hThread);
    ASSERT_TRUE(PumpUntil(
        [&] {
          browser_ = ::FindWindowA("Chrome_WidgetWin_1", "Morvane Practice - Chromium");
          return browser_ != nullptr && ::IsWindowVisible(browser_);
        },
        15000));
    for (WindowHandle w : platform_.Descendants(reinterpret_cast<WindowHandle>(browser_))) {
      if (platform_.KindOf(w).role == WindowRole::kBrowserPage) page_ = w;
    }
    ASSERT_NE(page_, kNoWindow);
    PumpFor(200);
  }

  void TearDown() override {
    if (process_.hProcess != nullptr) {
      if (browser_ != nullptr) ::PostMessageA(browser_, WM_CLOSE, 0, 0);
      if (::WaitForSingleObject(process_.hProcess, 5000) != WAIT_OBJECT_0) {
        ::TerminateProcess(process_.hProcess, 1);
        ADD_FAILURE() << "the host did not close";
      }
      ::CloseHandle(process_.hProcess);
    }
    ::DeleteFileA(logPath_.c_str());
  }

  Rect PageRect() {
    Rect rect;
    EXPECT_TRUE(platform_.GetWindowRect(page_, rect));
    return rect;
  }

  // How many of the page area's pixels differ from `expected` (BGRX rows, `width` wide).
  int Mismatches(const std::vector<uint32_t>& expected, int32_t width, int32_t height) {
    const Rect page = PageRect();
    std::vector<uint32_t> shown(static_cast<std::size_t>(width) * height);
    if (!platform_.CaptureScreen(page.left, page.top, width, height,
                                 reinterpret_cast<uint8_t*>(shown.data()), width * 4)) {
      return -1;
    }
    int wrong = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) wrong += (shown[i] & 0xFFFFFF) != expected[i];
    return wrong;
  }

  // Waits until the page shows `session`'s render at `zoom`.
  bool Shows(const practice::Session& session, const practice_host::PageZoom& zoom) {
    std::vector<uint32_t> expected;
    practice_host::PaintPageArea(practice::RenderPage(session), zoom, 848, 600, expected);
    return PumpUntil([&] { return Mismatches(expected, 848, 600) == 0; }, 10000);
  }

  void ClickPage(Point page) {
    const Rect rect = PageRect();
    platform_.MovePointer(rect.left + page.x, rect.top + page.y);
    platform_.SendButton(MouseButton::kLeft, true);
    platform_.SendButton(MouseButton::kLeft, false);
  }

  // Control with a key given by its virtual key code, as the user's keyboard sends it.
  void ControlChord(uint16_t virtualKey) {
    platform_.SendVirtualKey(VK_CONTROL, true);
    platform_.SendVirtualKey(virtualKey, true);
    platform_.SendVirtualKey(virtualKey, false);
    platform_.SendVirtualKey(VK_CONTROL, false);
  }

  win32::Win32Platform platform_;
  PROCESS_INFORMATION process_ = {};
  HWND browser_ = nullptr;
  WindowHandle page_ = kNoWindow;
  std::string logPath_;
};

TEST_F(PracticeHostTest, PresentsABrowserWindowWithTheExactPage) {
  EXPECT_EQ(platform_.WindowClassName(reinterpret_cast<WindowHandle>(browser_)),
            "Chrome_WidgetWin_1");
  EXPECT_EQ(platform_.ParentWindow(page_), reinterpret_cast<WindowHandle>(browser_));
  const Rect page = PageRect();
  EXPECT_EQ(page.right - page.left, 848);
  EXPECT_EQ(page.bottom - page.top, 600);
  practice::SessionConfig config;
  config.firstSeed = 9;
  practice::Session expected(config);
  EXPECT_TRUE(Shows(expected, {}));
  EXPECT_EQ(ReadAll(logPath_), "screen site\n");
}

TEST_F(PracticeHostTest, InjectedClicksPlayAndTheLogFollows) {
  platform_.SetForegroundWindow(reinterpret_cast<WindowHandle>(browser_));
  practice::SessionConfig config;
  config.firstSeed = 9;
  practice::Session expected(config);
  ClickPage({400, 440});  // PLAY
  expected.Click({400, 440});
  ASSERT_TRUE(Shows(expected, {}));
  // The deal control deals one card onto each pile.
  const Point deal = practice::kDealRegion.Centre();
  ClickPage(deal);
  expected.Click(deal);
  ASSERT_TRUE(Shows(expected, {}));
  EXPECT_EQ(ReadAll(logPath_),
            "screen site\nscreen game\nmove 1 game=1 piles=2,2,2,2 stock=44 bonuses=0\n");
}

TEST_F(PracticeHostTest, ZoomKeysScaleThePageAndCtrlZeroResetsIt) {
  platform_.SetForegroundWindow(reinterpret_cast<WindowHandle>(browser_));
  PumpFor(50);
  practice::SessionConfig config;
  config.firstSeed = 9;
  practice::Session expected(config);
  practice_host::PageZoom zoom;
  ControlChord(VK_OEM_PLUS);  // Ctrl+=
  zoom.ZoomIn();
  EXPECT_TRUE(Shows(expected, zoom));
  ControlChord(VK_OEM_MINUS);
  ControlChord(VK_OEM_MINUS);
  zoom.ZoomOut();
  zoom.ZoomOut();
  EXPECT_TRUE(Shows(expected, zoom));
  ControlChord('0');
  EXPECT_TRUE(Shows(expected, {}));
}

TEST_F(PracticeHostTest, ThePageFollowsAResize) {
  const WindowHandle browser = reinterpret_cast<WindowHandle>(browser_);
  Rect outer;
  ASSERT_TRUE(platform_.GetWindowRect(browser, outer));
  ASSERT_TRUE(
      platform_.ResizeWindow(browser, outer.right - outer.left - 5, outer.bottom - outer.top + 10));
  ASSERT_TRUE(PumpUntil([&] {
    const Rect page = PageRect();
    return page.right - page.left == 843 && page.bottom - page.top == 610;
  }));
  Rect moved;
  ASSERT_TRUE(platform_.GetWindowRect(browser, moved));
  EXPECT_EQ(moved.left, outer.left);
  EXPECT_EQ(moved.top, outer.top);
}

}  // namespace
}  // namespace morvane
