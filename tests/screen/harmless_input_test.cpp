// Bad input stays harmless: windows that pop up over a move at every moment of it, captures of any
// size and content, a game window that moves, shrinks or changes its picture in the middle of a
// move, reads that no longer fit the page. Never a crash, never a button left down, and every press
// and release of the screen reader reaches the game's page and nothing else.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/sim/sim_browser.h"
#include "platform/sim/sim_desktop_windows.h"
#include "tests/screen/screen_fixture.h"

namespace morvane {
namespace {

constexpr int32_t kMove = 13;

// Every button event injected so far went to `page`.
::testing::AssertionResult AllButtonsReached(const SimPlatform& desktop, WindowHandle page) {
  int index = 0;
  for (const SimInputRecord& r : desktop.InjectedInput()) {
    ++index;
    if (r.kind != SimInputRecord::Kind::kButton || r.window == page) continue;
    return ::testing::AssertionFailure()
           << "button " << (r.down ? "down" : "up") << " #" << index << " at " << r.point.x << ","
           << r.point.y << " went to window " << r.window << ", not the page " << page;
  }
  return ::testing::AssertionSuccess();
}

class HarmlessInputTest : public ScreenFixture {
 protected:
  HarmlessInputTest() {
    SimBrowserOptions options;
    options.session.startOnSitePage = false;
    options.session.firstSeed = 11;
    browser.emplace(desktop, options);
    GlobalPlayFlags().autoPlay = true;
    desktop.UserMovePointer(5, 5);
  }
  bool Locate() { return LocateWithin(screen, 12) != 0; }
  uint64_t Now() const { return desktop.Clock().Elapsed(); }

  std::optional<SimBrowser> browser;
  GameScreen screen;
};

// One move of each kind; a window pops up over the point it presses (or releases) at a moment of
// it, each moment from before the move to after its end in small steps. Presses capture the mouse
// or not.
TEST_F(HarmlessInputTest, APopUpAtAnyMomentOfAMoveGetsNoButtonEvent) {
  ASSERT_TRUE(Locate());
  desktop.SetPressCapture(false);
  const SharedBoardState& shared = SharedBoard();
  const Point slot0 = shared.pileSlotPoints[0];
  const Point slot2 = shared.pileSlotPoints[2];
  struct Kind {
    const char* name;
    std::vector<int32_t> list;
    Point from, to;
  };
  const Kind kinds[] = {
      {"click", {kMove}, slot0, {-1, -1}},
      {"drag", {kMove}, slot0, slot2},
      {"two clicks", {kMove}, shared.bonusPoint, slot2},
      {"control", {10}, {-1, -1}, {-1, -1}},
  };
  Rect frame;
  ASSERT_TRUE(desktop.GetWindowRect(browser->Frame(), frame));
  auto counter = std::make_shared<SimButtonCountingContent>(MakeColor(240, 240, 240));
  for (const Kind& kind : kinds) {
    for (const bool overTarget : {false, true}) {
      for (uint64_t offset = 0; offset <= 2600; offset += 13) {
        SCOPED_TRACE(std::string(kind.name) + (overTarget ? " target" : " start") + " +" +
                     std::to_string(offset) + " ms");
        SharedBoard().movePoint.Store(kind.from);
        SharedBoard().targetPoint.Store(kind.to);
        Point p = kind.list[0] == kMove ? (overTarget && kind.to.x > 0 ? kind.to : kind.from)
                                        : screen.regions[kind.list[0]].Centre();
        p = {frame.left + p.x, frame.top + p.y};
        WindowHandle popUp = kNoWindow;
        desktop.Clock().At(Now() + offset, [&] {
          popUp = AddPopUp(desktop, {p.x - 30, p.y - 30, p.x + 30, p.y + 30}, counter);
          desktop.SetForegroundWindow(browser->Frame());  // a pop-up that takes no focus
        });
        desktop.Clock().At(Now() + offset + 150, [&] {
          desktop.RemoveWindow(popUp);
          popUp = kNoWindow;
        });
        screen.PlayActions(kind.list);
        desktop.RunMessageLoop(offset + 400);  // the pop-up has come and gone
        ASSERT_EQ(desktop.Clock().PendingEvents(), 0);
        ASSERT_EQ(counter->buttonEvents, 0);
        ASSERT_FALSE(desktop.IsButtonDown(MouseButton::kLeft)) << "a button left down";
        ASSERT_TRUE(AllButtonsReached(desktop, browser->PageWindow()));
      }
    }
  }
}

// A window of random content in the way.
class NoiseContent : public SimWindowContent {
 public:
  explicit NoiseContent(uint32_t seed) : seed_(seed) {}
  void Paint(SimCanvas& canvas) override {
    std::mt19937 random(seed_);
    const Size size = canvas.WindowSize();
    for (int32_t y = 0; y < size.height; y += 3) {
      for (int32_t x = 0; x < size.width; x += 3) {
        const uint32_t v = random();
        canvas.FillRect({x, y, x + 2, y + 2},
                        MakeColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF));
      }
    }
  }
  bool OnMouse(const SimMouseEvent& event) override {
    if (event.kind != SimMouseEvent::Kind::kMove) ++buttonEvents;
    return false;
  }
  int buttonEvents = 0;

 private:
  uint32_t seed_;
};

// Rounds of random trouble: the browser at a random place and size (none, one pixel, larger than
// the screen, partly off it), windows of random pixels or one colour over it, captures that fail,
// a stale origin and random move points and codes, and, during the move, the browser moved or
// resized, a pop-up shown or closed, the capture failing. The reader reads, judges and plays on
// all of it: every press and release goes to the page, no button stays down.
TEST_F(HarmlessInputTest, RandomTroubleNeverClicksOutsideThePage) {
  std::mt19937 random(20261217);
  auto between = [&](int32_t low, int32_t high) {
    return std::uniform_int_distribution<int32_t>(low, high)(random);
  };
  const WindowHandle frame = browser->Frame();
  std::vector<std::shared_ptr<NoiseContent>> noises;
  for (int round = 0; round < 150; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const int32_t width = between(0, 3) == 0 ? between(0, 2) : between(100, 2000);
    const int32_t height = between(0, 3) == 0 ? between(0, 2) : between(100, 1500);
    const int32_t left = between(-400, 1300);
    const int32_t top = between(-400, 1100);
    desktop.SetWindowRect(frame, {left, top, left + width, top + height});
    desktop.SetForegroundWindow(frame);
    std::vector<WindowHandle> covers;
    for (int i = between(0, 2); i > 0; --i) {
      const int32_t w = between(1, 900);
      const int32_t h = between(1, 700);
      const int32_t x = between(left - 100, left + width);
      const int32_t y = between(top - 100, top + height);
      SimWindowDesc desc;
      desc.className = "Noise";
      desc.rect = {x, y, x + w, y + h};
      auto noise = std::make_shared<NoiseContent>(static_cast<uint32_t>(random()));
      noises.push_back(noise);
      desc.content = noise;
      if (between(0, 2) == 0) {
        desc.content = std::make_shared<SimButtonCountingContent>(MakeColor(0, 0, 0));
      }
      desc.topmost = between(0, 1) == 1;
      covers.push_back(desktop.AddWindow(desc));
    }
    desktop.SetForegroundWindow(frame);
    desktop.SetCaptureFails(between(0, 4) == 0);
    for (int i = 0; i < 3; ++i) screen.ReadBoardText();
    screen.DesktopAbsent();
    screen.IsGameCovered();
    if (!screen.IsReady()) {
      // A read that no longer fits: the origin of an earlier one.
      screen.window = frame;
      screen.originX = between(1, 1500);
      screen.originY = between(1, 1200);
      screen.SetGeometry();
    }
    const auto randomPoint = [&] {
      return between(0, 5) == 0 ? Point{-1, -1} : Point{between(-50, 1600), between(-50, 1300)};
    };
    SharedBoard().movePoint.Store(randomPoint());
    SharedBoard().targetPoint.Store(randomPoint());
    if (between(0, 3) == 0) SharedBoard().bonusPoint = SharedBoard().movePoint.Load();
    std::vector<int32_t> list;
    for (int i = between(1, 3); i > 0; --i) list.push_back(between(-2, 15));
    // Trouble during the move.
    for (int i = between(0, 3); i > 0; --i) {
      const uint64_t at = Now() + static_cast<uint64_t>(between(0, 1500));
      switch (between(0, 3)) {
        case 0: {
          const int32_t dx = between(-300, 300);
          const int32_t dy = between(-300, 300);
          desktop.Clock().At(at, [&, dx, dy] {
            Rect r;
            desktop.GetWindowRect(frame, r);
            desktop.MoveWindow(frame, r.left + dx, r.top + dy);
          });
          break;
        }
        case 1: {
          const int32_t w = between(0, 1200);
          const int32_t h = between(0, 900);
          desktop.Clock().At(at, [&, w, h] { desktop.ResizeWindow(frame, w, h); });
          break;
        }
        case 2: {
          const Rect r{between(0, 1200), between(0, 1000), 0, 0};
          const Rect popUp{r.left, r.top, r.left + between(1, 400), r.top + between(1, 300)};
          desktop.Clock().At(at, [&, popUp] {
            auto counting = std::make_shared<SimButtonCountingContent>(MakeColor(9, 9, 9));
            covers.push_back(AddPopUp(desktop, popUp, counting));
          });
          break;
        }
        default:
          desktop.Clock().At(at, [&] { desktop.SetCaptureFails(true); });
          break;
      }
    }
    screen.PlayActions(list);
    desktop.RunMessageLoop(1600);  // whatever was due has happened
    ASSERT_EQ(desktop.Clock().PendingEvents(), 0);
    ASSERT_FALSE(desktop.IsButtonDown(MouseButton::kLeft)) << "a button left down";
    ASSERT_TRUE(AllButtonsReached(desktop, browser->PageWindow()));
    for (const WindowHandle cover : covers) desktop.RemoveWindow(cover);
    desktop.SetCaptureFails(false);
  }
  for (const auto& noise : noises) EXPECT_EQ(noise->buttonEvents, 0);
}

}  // namespace
}  // namespace morvane
