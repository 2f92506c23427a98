// The practice game in a simulated browser: structure, what the screen shows at each zoom, the
// zoom keys, resizing, and mouse input reaching the game.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sim/sim_browser.h"
#include "platform/sim/sim_desktop_windows.h"
#include "practice/layout.h"
#include "practice/page_renderer.h"

namespace morvane {
namespace {

using practice::kPageHeight;
using practice::kPageWidth;

// The screen block of `rect` as colours, row by row.
std::vector<Color> CaptureBlock(const Rect& rect) {
  const int32_t w = rect.Width();
  const int32_t h = rect.Height();
  std::vector<uint8_t> bgrx(static_cast<std::size_t>(w) * h * 4);
  EXPECT_TRUE(Port().CaptureScreen(rect.left, rect.top, w, h, bgrx.data(), w * 4));
  std::vector<Color> colors(static_cast<std::size_t>(w) * h);
  for (std::size_t i = 0; i < colors.size(); ++i) {
    colors[i] = MakeColor(bgrx[i * 4 + 2], bgrx[i * 4 + 1], bgrx[i * 4]);
  }
  return colors;
}

void ClickAt(Point screen) {
  Port().MovePointer(screen.x, screen.y);
  Port().SendButton(MouseButton::kLeft, true);
  Port().SendButton(MouseButton::kLeft, false);
}

// A chord from the user's keyboard, which has every key (the port presses only Morvane's own).
void CtrlChord(SimPlatform& desktop, KeyCode key) {
  desktop.UserKey(kKeyControl, true);
  desktop.UserKey(key, true);
  desktop.UserKey(key, false);
  desktop.UserKey(kKeyControl, false);
}

practice::SessionConfig GameFirst() {
  practice::SessionConfig config;
  config.startOnSitePage = false;
  config.firstSeed = 7;
  return config;
}

class SimBrowserTest : public ::testing::Test {
 protected:
  SimBrowserTest() : use_(desktop_) { desktop_.Screen().Fill(MakeColor(0, 90, 160)); }

  SimPlatform desktop_{1280, 1024};
  ScopedPlatform use_;
};

TEST_F(SimBrowserTest, AChromiumFrameWithAPageChildOfTheFullPageSize) {
  SimBrowser browser(desktop_);
  const WindowHandle frame = browser.Frame();
  EXPECT_EQ(desktop_.WindowClassName(frame), "Chrome_WidgetWin_1");
  EXPECT_EQ(Port().WindowTitle(frame), "Practice Solitaire - Chromium");
  EXPECT_EQ(Port().ForegroundWindow(), frame);
  EXPECT_EQ(Port().Descendants(frame), (std::vector<WindowHandle>{browser.PageWindow()}));
  EXPECT_EQ(desktop_.WindowClassName(browser.PageWindow()), "Chrome_RenderWidgetHostHWND");
  EXPECT_EQ(Port().ParentWindow(browser.PageWindow()), frame);
  Rect page;
  ASSERT_TRUE(Port().GetWindowRect(browser.PageWindow(), page));
  EXPECT_EQ(page, (Rect{40, 100, 40 + kPageWidth, 100 + kPageHeight}));
  EXPECT_EQ(page, browser.PageArea());
  EXPECT_EQ(Port().WindowFromPoint({100, 200}), browser.PageWindow());
  EXPECT_EQ(Port().WindowFromPoint({100, 50}), frame);  // the toolbar
}

TEST_F(SimBrowserTest, ThePageAreaShowsTheRendererPicturePixelForPixel) {
  SimBrowser browser(desktop_, {.session = GameFirst()});
  const std::vector<Color> shown = CaptureBlock(browser.PageArea());
  const practice::Framebuffer expected = practice::RenderPage(browser.CurrentSession());
  ASSERT_EQ(shown.size(), expected.pixels.size());
  for (std::size_t i = 0; i < shown.size(); ++i) {
    ASSERT_EQ(shown[i], expected.pixels[i])
        << "page pixel " << i % kPageWidth << "," << i / kPageWidth;
  }
}

TEST_F(SimBrowserTest, OtherZoomsScaleThePageByNearestNeighbour) {
  for (int zoom : {90, 110, 125, 50}) {
    SimBrowserOptions options;
    options.session = GameFirst();
    options.zoomPercent = zoom;
    options.rect = {0, 0, 1280, 980};
    SimBrowser browser(desktop_, options);
    const Rect area = browser.PageArea();
    const std::vector<Color> shown = CaptureBlock(area);
    const practice::Framebuffer page = practice::RenderPage(browser.CurrentSession());
    const int32_t width = area.Width();
    int mismatches = 0;
    for (int32_t y = 0; y < area.Height(); ++y) {
      for (int32_t x = 0; x < width; ++x) {
        const int32_t px = x * 100 / zoom;
        const int32_t py = y * 100 / zoom;
        const Color expected = page.Inside(px, py) ? page.At(px, py) : kSimPageBackground;
        if (shown[static_cast<std::size_t>(y) * width + x] != expected) ++mismatches;
      }
    }
    EXPECT_EQ(mismatches, 0) << "zoom " << zoom;
  }
}

TEST_F(SimBrowserTest, ZoomKeysStepTheZoomAndCtrlZeroResetsIt) {
  SimBrowser browser(desktop_, {.session = GameFirst()});
  const Rect area = browser.PageArea();
  const std::vector<Color> atHundred = CaptureBlock(area);
  CtrlChord(desktop_, kKeyEquals);
  EXPECT_EQ(browser.ZoomPercent(), 110);
  EXPECT_NE(CaptureBlock(area), atHundred);
  CtrlChord(desktop_, kKeyMinus);
  CtrlChord(desktop_, kKeyMinus);
  EXPECT_EQ(browser.ZoomPercent(), 90);
  // Without Ctrl the keys are ordinary typing.
  desktop_.UserKey(kKeyDigit0, true);
  desktop_.UserKey(kKeyDigit0, false);
  EXPECT_EQ(browser.ZoomPercent(), 90);
  EXPECT_EQ(browser.ZoomResetCount(), 0);
  CtrlChord(desktop_, kKeyDigit0);
  EXPECT_EQ(browser.ZoomPercent(), 100);
  EXPECT_EQ(browser.ZoomResetCount(), 1);
  EXPECT_EQ(CaptureBlock(area), atHundred);
  CtrlChord(desktop_, kKeyDigit0);  // a reset at 100% still counts
  EXPECT_EQ(browser.ZoomResetCount(), 2);

  // Keys reach only the foreground window.
  const WindowHandle other = AddApplicationWindow(desktop_, {900, 0, 1200, 300});
  EXPECT_EQ(Port().ForegroundWindow(), other);
  CtrlChord(desktop_, kKeyDigit0);
  CtrlChord(desktop_, kKeyEquals);
  EXPECT_EQ(browser.ZoomResetCount(), 2);
  EXPECT_EQ(browser.ZoomPercent(), 100);
}

TEST_F(SimBrowserTest, AZoomBubbleCoversThePagesTopRightCornerForAWhile) {
  SimBrowserOptions options;
  options.session = GameFirst();
  options.zoomBubbleMs = 2000;
  SimBrowser browser(desktop_, options);
  const Rect area = browser.PageArea();
  const practice::Framebuffer page = practice::RenderPage(browser.CurrentSession());
  const std::vector<Color> clear = CaptureBlock(area);
  EXPECT_EQ(clear, page.pixels);
  CtrlChord(desktop_, kKeyDigit0);
  EXPECT_TRUE(browser.ZoomBubbleShown());
  std::vector<Color> shown = CaptureBlock(area);
  // Inside the bubble the page is hidden; the bottom-left of the page is untouched.
  const int32_t x = kPageWidth - kZoomBubbleMargin - 2;
  EXPECT_NE(shown[static_cast<std::size_t>(10) * kPageWidth + x], page.At(x, 10));
  EXPECT_EQ(shown.back(), page.pixels.back());
  Port().Sleep(1999);
  EXPECT_NE(CaptureBlock(area), clear);
  Port().Sleep(1);
  EXPECT_FALSE(browser.ZoomBubbleShown());
  EXPECT_EQ(CaptureBlock(area), clear);
}

TEST_F(SimBrowserTest, ResizingTheFrameResizesThePageArea) {
  SimBrowserOptions options;
  options.rect = {100, 50, 100 + 1000, 50 + 700};
  options.border = 8;
  SimBrowser browser(desktop_, options);
  Rect page;
  ASSERT_TRUE(Port().GetWindowRect(browser.PageWindow(), page));
  EXPECT_EQ(page, (Rect{108, 130, 1092, 742}));
  ASSERT_TRUE(Port().ResizeWindow(browser.Frame(), 848 + 16 - 5, 80 + 600 + 8));
  ASSERT_TRUE(Port().GetWindowRect(browser.PageWindow(), page));
  EXPECT_EQ(page, (Rect{108, 130, 108 + 843, 130 + 600}));
  // Moving the frame carries the page along; the picture follows.
  ASSERT_TRUE(desktop_.MoveWindow(browser.Frame(), 0, 0));
  ASSERT_TRUE(Port().GetWindowRect(browser.PageWindow(), page));
  EXPECT_EQ(page, (Rect{8, 80, 851, 680}));
  const practice::Framebuffer expected = practice::RenderPage(browser.CurrentSession());
  const std::vector<Color> shown = CaptureBlock(page);
  EXPECT_EQ(shown[0], expected.At(0, 0));
  EXPECT_EQ(shown[static_cast<std::size_t>(599) * 843 + 842], expected.At(842, 599));
  // Too small for the toolbar: an empty page area, never a negative one.
  ASSERT_TRUE(Port().ResizeWindow(browser.Frame(), 10, 40));
  ASSERT_TRUE(Port().GetWindowRect(browser.PageWindow(), page));
  EXPECT_EQ(page.Width(), 0);
  EXPECT_EQ(page.Height(), 0);
}

TEST_F(SimBrowserTest, AClickAtTheDealControlDealsAtAnyZoom) {
  for (int zoom : {100, 125, 90}) {
    SimBrowserOptions options;
    options.session = GameFirst();
    options.zoomPercent = zoom;
    SimBrowser browser(desktop_, options);
    const int stock = browser.CurrentSession().CurrentGame().StockLeft();
    const std::vector<Color> before = CaptureBlock(browser.PageArea());
    ClickAt(browser.PageToScreen(practice::kDealRegion.Centre()));
    EXPECT_EQ(browser.CurrentSession().CurrentGame().StockLeft(), stock - 4) << zoom;
    EXPECT_NE(CaptureBlock(browser.PageArea()), before) << zoom;
    // A click just outside the control (at 100%) deals nothing.
    if (zoom == 100) {
      const InclusiveRect& r = practice::kDealRegion;
      ClickAt(browser.PageToScreen({r.left - 1, r.top}));
      EXPECT_EQ(browser.CurrentSession().CurrentGame().StockLeft(), stock - 4);
    }
  }
}

TEST_F(SimBrowserTest, ADragKeepsReachingThePageOutsideItsWindow) {
  SimBrowser browser(desktop_, {.session = GameFirst()});
  const WindowHandle other = AddApplicationWindow(desktop_, {900, 0, 1200, 800});
  const auto& pile = browser.CurrentSession().CurrentGame().PileAt(0);
  const int cards = static_cast<int>(pile.size());
  const Point press = practice::CardPressPoint(0, cards - 1, cards);
  Port().MovePointer(browser.PageToScreen(press).x, browser.PageToScreen(press).y);
  Port().SendButton(MouseButton::kLeft, true);
  EXPECT_EQ(Port().ForegroundWindow(), browser.Frame());  // the press activated the browser
  Port().MovePointer(browser.PageToScreen(press).x + 30, browser.PageToScreen(press).y + 40);
  EXPECT_EQ(browser.CurrentSession().DraggedPile(), std::optional<int>(0));
  const Point draggedAt = browser.CurrentSession().DraggedCardTopLeft();
  // The picture shows the card where the pointer took it.
  const std::vector<Color> shown = CaptureBlock(browser.PageArea());
  const practice::Framebuffer expected = practice::RenderPage(browser.CurrentSession());
  EXPECT_EQ(shown, expected.pixels);
  EXPECT_EQ(draggedAt.x, practice::CardLeft(0) + 30);
  // Far outside the browser, over another window: still the page's.
  Port().MovePointer(1000, 700);
  EXPECT_EQ(Port().WindowFromPoint({1000, 700}), other);
  Port().SendButton(MouseButton::kLeft, false);
  EXPECT_EQ(browser.CurrentSession().DraggedPile(), std::nullopt);
  EXPECT_EQ(browser.CurrentSession().CurrentGame().PileAt(0).size(), pile.size());
}

TEST_F(SimBrowserTest, ABrowserWithoutAPageChildShowsThePageInItsFrame) {
  SimBrowserOptions options;
  options.className = "MozillaWindowClass";
  options.title = "Practice Solitaire - Mozilla Firefox";
  options.pageClassName = "";
  options.session = GameFirst();
  SimBrowser browser(desktop_, options);
  EXPECT_EQ(browser.PageWindow(), kNoWindow);
  EXPECT_TRUE(Port().Descendants(browser.Frame()).empty());
  const practice::Framebuffer expected = practice::RenderPage(browser.CurrentSession());
  EXPECT_EQ(CaptureBlock(browser.PageArea()), expected.pixels);
  const int stock = browser.CurrentSession().CurrentGame().StockLeft();
  ClickAt(browser.PageToScreen(practice::kDealRegion.Centre()));
  EXPECT_EQ(browser.CurrentSession().CurrentGame().StockLeft(), stock - 4);
  EXPECT_EQ(CaptureBlock(browser.PageArea()),
            practice::RenderPage(browser.CurrentSession()).pixels);
  CtrlChord(desktop_, kKeyEquals);
  EXPECT_EQ(browser.ZoomPercent(), 110);
}

TEST_F(SimBrowserTest, ClosingTheBrowserWindowLeavesTheDesktop) {
  auto browser = std::make_unique<SimBrowser>(desktop_);
  const WindowHandle frame = browser->Frame();
  const WindowHandle page = browser->PageWindow();
  desktop_.RemoveWindow(frame);  // the user closes it
  EXPECT_FALSE(browser->IsOpen());
  EXPECT_FALSE(Port().IsLiveWindow(page));
  EXPECT_TRUE(Port().TopLevelWindows().empty());
  EXPECT_EQ(CaptureBlock({40, 20, 41, 21}), std::vector<Color>{MakeColor(0, 90, 160)});
  browser.reset();
  // Destroying an open browser closes its windows.
  auto second = std::make_unique<SimBrowser>(desktop_);
  second.reset();
  EXPECT_TRUE(Port().TopLevelWindows().empty());
}

TEST_F(SimBrowserTest, ChangesMadeToTheSessionDirectlyAreShown) {
  SimBrowser browser(desktop_, {.session = GameFirst()});
  const std::vector<Color> before = CaptureBlock(browser.PageArea());
  browser.MutableSession().MutableGame().Deal();
  const std::vector<Color> after = CaptureBlock(browser.PageArea());
  EXPECT_NE(after, before);
  EXPECT_EQ(after, practice::RenderPage(browser.CurrentSession()).pixels);
}

}  // namespace
}  // namespace morvane
