// The zoom reset on a scaled display: Ctrl+0, then the Ctrl+minus steps that cancel the display's
// scale, each verified by the page's picture; and the advice shown where no zoom level cancels it.
// The simulated browser draws the page at scale x zoom device pixels per page pixel, as Chromium
// does, so the game shows pixel for pixel only at the right zoom.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/program_state.h"
#include "platform/sim/sim_browser.h"
#include "platform/sim/sim_desktop_windows.h"
#include "practice/page_zoom.h"
#include "screen/zoom_presets.h"
#include "tests/screen/screen_fixture.h"

namespace morvane {
namespace {

TEST(ZoomPresetsTest, StepsThatCancelEachScale) {
  struct Case {
    BrowserFamily family;
    int32_t scale;
    std::optional<int32_t> steps;
  };
  const Case cases[] = {
      {BrowserFamily::kChromium, 100, 0},
      {BrowserFamily::kChromium, 125, 2},
      {BrowserFamily::kChromium, 150, 4},
      {BrowserFamily::kChromium, 200, 5},
      {BrowserFamily::kChromium, 175, {}},
      {BrowserFamily::kChromium, 120, {}},
      {BrowserFamily::kChromium, 0, 0},
      {BrowserFamily::kFirefox, 125, 2},
      {BrowserFamily::kFirefox, 150, {}},
      {BrowserFamily::kFirefox, 200, 4},
      {BrowserFamily::kOther, 100, 0},
      {BrowserFamily::kOther, 125, {}},
      {BrowserFamily::kInternetExplorer, 100, 0},
      {BrowserFamily::kInternetExplorer, 150, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ZoomOutStepsForScale(c.family, c.scale), c.steps)
        << static_cast<int>(c.family) << " at " << c.scale;
  }
  EXPECT_EQ(ScaleAdviceText(BrowserFamily::kChromium),
            "Set display scaling to 100, 125, 150 or 200 %");
  EXPECT_EQ(ScaleAdviceText(BrowserFamily::kFirefox), "Set display scaling to 100, 125 or 200 %");
}

// Chromium's steps from 100 % lead to a zoom that makes scale x zoom exactly one, and nowhere else
// on the way; 175 % has no such level.
TEST(ZoomPresetsTest, TheStepsReachTheOnlyOneToOneZoomOfChromiumsLevels) {
  for (const int scale : {100, 125, 150, 175, 200}) {
    practice::PageZoom zoom;
    zoom.SetScalePercent(scale);
    std::optional<int32_t> firstExact;
    for (int32_t step = 0; step <= 7; ++step) {
      if (zoom.IsOneToOne()) {
        if (!firstExact) firstExact = step;
        EXPECT_EQ(zoom.ViewToPage({847, 599}), (Point{847, 599}));
      }
      zoom.ZoomOut();
    }
    EXPECT_EQ(firstExact, ZoomOutStepsForScale(BrowserFamily::kChromium, scale)) << scale;
  }
}

class ZoomFitTest : public ScreenFixture {
 protected:
  struct Chord {
    KeyCode key;
    bool operator==(const Chord&) const = default;
  };
  // The key chords injected so far (Ctrl down, key down, key up, Ctrl up each).
  std::vector<Chord> Chords() const {
    std::vector<Chord> chords;
    for (const SimInputRecord& r : desktop.InjectedInput()) {
      if (r.kind == SimInputRecord::Kind::kKey && r.down && r.key != kKeyControl) {
        chords.push_back({r.key});
      }
    }
    return chords;
  }
  bool AnyMouseInput() const {
    for (const SimInputRecord& r : desktop.InjectedInput()) {
      if (r.kind != SimInputRecord::Kind::kKey) return true;
    }
    return false;
  }
  // Monitor ticks: a locate every 500 ms for `ms`; the number of the first tick that located the
  // game, 0 when none did.
  int Ticks(GameScreen& screen, uint32_t ms) {
    int first = 0;
    for (uint32_t t = 0, tick = 1; t < ms; t += 500, ++tick) {
      if (screen.LocateGame() && first == 0) first = static_cast<int>(tick);
      desktop.Clock().Advance(500);
    }
    return first;
  }
  static std::vector<Chord> ResetThenMinus(int steps) {
    std::vector<Chord> chords = {{kKeyDigit0}};
    for (int i = 0; i < steps; ++i) chords.push_back({kKeyMinus});
    return chords;
  }
};

TEST_F(ZoomFitTest, EachScaleWithAPresetEndsOnePixelPerPagePixelAndTheGameIsFound) {
  struct Case {
    int32_t scale;
    int startZoom;
    int endZoom;
    int steps;
  };
  const Case cases[] = {
      {100, 110, 100, 0}, {125, 100, 80, 2}, {150, 100, 67, 4}, {200, 100, 50, 5}, {150, 90, 67, 4},
  };
  for (const Case& c : cases) {
    ResetProgramWideState();
    desktop.ClearInjectedInput();
    desktop.SetDisplayScalePercent(c.scale);
    SimBrowserOptions options;
    options.zoomPercent = c.startZoom;
    options.zoomBubbleMs = 2000;
    // A page area large enough for the page at every zoom on the way.
    options.rect = {0, 0, 1100, 80 + 860};
    options.session.startOnSitePage = false;
    SimBrowser browser(desktop, options);
    GameScreen screen;
    EXPECT_EQ(Ticks(screen, 3000), 0) << c.scale << ": found before the reset";
    const int found = Ticks(screen, 8000);
    EXPECT_NE(found, 0) << c.scale << ": the game was never found";
    EXPECT_EQ(browser.ZoomPercent(), c.endZoom) << c.scale;
    EXPECT_EQ(Chords(), ResetThenMinus(c.steps)) << c.scale;
    EXPECT_EQ(GlobalLocateState().zoomStepsLeft, 0);
    EXPECT_TRUE(GlobalLocateState().scaleAdvice.empty());
    // The fit takes one locate per step and a few more to search the window.
    EXPECT_LE(found, 1 + c.steps + 7) << c.scale;
  }
}

// A scale that the system misreports: the picture shows the page exact after two steps, so the
// fit stops there rather than going on to the five steps a 200 % display would need.
TEST_F(ZoomFitTest, StopsAtTheFirstStepThatShowsThePageExactly) {
  desktop.SetDisplayScalePercent(200);
  SimBrowserOptions options;
  options.scalePercent = 125;
  options.rect = {0, 0, 1100, 80 + 860};
  options.session.startOnSitePage = false;
  SimBrowser browser(desktop, options);
  GameScreen screen;
  Ticks(screen, 3000);
  EXPECT_NE(Ticks(screen, 8000), 0);
  EXPECT_EQ(browser.ZoomPercent(), 80);
  EXPECT_EQ(Chords(), ResetThenMinus(2));
}

// A browser that shows something else never leads the fit beyond the steps of the scale.
TEST_F(ZoomFitTest, NeverGoesBeyondTheStepsOfTheScale) {
  desktop.SetDisplayScalePercent(150);
  AddPlainWindow(desktop, "Chrome_WidgetWin_1", "Blank - Chromium", {0, 0, 1000, 900},
                 MakeColor(250, 250, 250));
  GameScreen screen;
  Ticks(screen, 12000);
  EXPECT_EQ(Chords(), ResetThenMinus(4));
  EXPECT_EQ(GlobalLocateState().zoomStepsLeft, 0);
}

TEST_F(ZoomFitTest, StepsWaitWhileTheBrowserIsBehindOrAutoPlayRuns) {
  desktop.SetDisplayScalePercent(125);
  SimBrowserOptions options;
  options.rect = {0, 0, 1100, 80 + 860};
  options.session.startOnSitePage = false;
  SimBrowser browser(desktop, options);
  GameScreen screen;
  Ticks(screen, 3500);  // the reset went out
  ASSERT_EQ(Chords(), ResetThenMinus(0));
  GlobalLocateState().lockedWindow = browser.Frame();  // the game window stays behind the other
  const WindowHandle other = AddApplicationWindow(desktop, {0, 0, 300, 300});
  Ticks(screen, 3000);
  EXPECT_EQ(Chords(), ResetThenMinus(0));
  desktop.SetForegroundWindow(browser.Frame());
  GlobalPlayFlags().autoPlay = true;
  Ticks(screen, 3000);
  EXPECT_EQ(Chords(), ResetThenMinus(0));
  GlobalPlayFlags().autoPlay = false;
  Ticks(screen, 3000);
  EXPECT_EQ(Chords(), ResetThenMinus(2));
  EXPECT_EQ(browser.ZoomPercent(), 80);
  (void)other;
}

// At 175 % no level of Chromium cancels the scale: the advice is set at the first locate, the
// game is never taken for found, and nothing but the zoom reset's chord is sent.
TEST_F(ZoomFitTest, AScaleWithoutPresetGetsTheAdviceAndNoInput) {
  desktop.SetDisplayScalePercent(175);
  SimBrowserOptions options;
  options.rect = {0, 0, 1100, 80 + 860};
  options.session.startOnSitePage = false;
  SimBrowser browser(desktop, options);
  GameScreen screen;
  screen.LocateGame();
  EXPECT_EQ(GlobalLocateState().scaleAdvice, "Set display scaling to 100, 125, 150 or 200 %");
  EXPECT_EQ(Ticks(screen, 20000), 0);
  EXPECT_EQ(Chords(), ResetThenMinus(0));
  EXPECT_FALSE(AnyMouseInput());
  EXPECT_EQ(browser.ZoomPercent(), 100);
}

}  // namespace
}  // namespace morvane
