// The simulated desktop's pieces for unattended runs: the keep-awake hold, windows the queries do
// not list (a lock screen), programs that refuse injected input, desktop events at a moment of
// virtual time, and releases that go where the pointer is.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/sim/sim_platform.h"

namespace morvane {
namespace {

class CountingContent : public SimSolidContent {
 public:
  CountingContent() : SimSolidContent(MakeColor(1, 2, 3)) {}
  bool OnMouse(const SimMouseEvent& event) override {
    if (event.kind == SimMouseEvent::Kind::kDown) ++downs;
    if (event.kind == SimMouseEvent::Kind::kUp) ++ups;
    return false;
  }
  bool OnKey(const SimKeyEvent&) override {
    ++keys;
    return false;
  }
  int downs = 0;
  int ups = 0;
  int keys = 0;
};

WindowHandle AddCounting(SimPlatform& sim, const Rect& rect, std::shared_ptr<CountingContent>& c) {
  c = std::make_shared<CountingContent>();
  SimWindowDesc desc;
  desc.className = "Counting";
  desc.title = "Counting";
  desc.rect = rect;
  desc.content = c;
  return sim.AddWindow(desc);
}

TEST(SimUnattendedTest, TheAwakeHoldIsRecordedOncePerChange) {
  SimPlatform sim(100, 100);
  sim.Sleep(5);
  EXPECT_TRUE(sim.HoldAwake("playing"));
  EXPECT_TRUE(sim.HoldAwake("again"));  // held already: nothing new
  sim.ReleaseAwake();
  sim.ReleaseAwake();  // nothing held: nothing new
  ASSERT_EQ(sim.AwakeRecords().size(), 2u);
  EXPECT_TRUE(sim.AwakeRecords()[0].held);
  EXPECT_EQ(sim.AwakeRecords()[0].reason, "playing");
  EXPECT_EQ(sim.AwakeRecords()[0].tick, 5u);
  EXPECT_FALSE(sim.AwakeRecords()[1].held);
  sim.SetAwakeOffered(false);
  EXPECT_FALSE(sim.HoldAwake("playing"));
  EXPECT_FALSE(sim.AwakeHeld());
  EXPECT_EQ(sim.AwakeRecords().size(), 2u);
}

TEST(SimUnattendedTest, AnUnlistedWindowIsDrawnAndTakesInputButNoQueryListsIt) {
  SimPlatform sim(100, 100);
  std::shared_ptr<CountingContent> app;
  const WindowHandle under = AddCounting(sim, {0, 0, 100, 100}, app);
  SimWindowDesc lock;
  lock.className = "Lock";
  lock.rect = {0, 0, 100, 100};
  auto lockContent = std::make_shared<CountingContent>();
  lock.content = lockContent;
  lock.unlisted = true;
  lock.topmost = true;
  const WindowHandle locked = sim.AddWindow(lock);
  EXPECT_EQ(sim.TopLevelWindows(), (std::vector<WindowHandle>{under}));
  EXPECT_EQ(sim.WindowFromPoint({50, 50}), under);
  EXPECT_EQ(sim.ForegroundWindow(), under);
  EXPECT_FALSE(sim.SetForegroundWindow(locked));
  EXPECT_EQ(sim.ComposedScreen().GetPixel(50, 50), MakeColor(1, 2, 3));
  sim.MovePointer(50, 50);
  sim.SendButton(MouseButton::kLeft, true);
  sim.SendButton(MouseButton::kLeft, false);
  EXPECT_EQ(lockContent->downs, 1);
  EXPECT_EQ(app->downs, 0);
  EXPECT_EQ(sim.InjectedInput().back().window, locked);
}

TEST(SimUnattendedTest, AWindowThatRefusesInjectedInputStillHearsTheUser) {
  SimPlatform sim(100, 100);
  std::shared_ptr<CountingContent> app;
  const WindowHandle window = AddCounting(sim, {0, 0, 100, 100}, app);
  sim.FindWindow(window)->refusesInjectedInput = true;
  sim.MovePointer(10, 10);
  sim.SendButton(MouseButton::kLeft, true);
  sim.SendButton(MouseButton::kLeft, false);
  sim.SendKey(Key::kMinus, true);
  EXPECT_EQ(app->downs + app->ups + app->keys, 0);
  EXPECT_EQ(sim.InjectedInput().size(), 4u);  // recorded all the same
  EXPECT_EQ(sim.InjectedInput()[1].window, kNoWindow);
  sim.UserButton(MouseButton::kLeft, true);
  sim.UserButton(MouseButton::kLeft, false);
  EXPECT_EQ(app->downs, 1);
  EXPECT_EQ(app->ups, 1);
}

TEST(SimUnattendedTest, WithoutPressCaptureTheReleaseGoesWhereThePointerIs) {
  for (const bool capture : {true, false}) {
    SimPlatform sim(100, 100);
    sim.SetPressCapture(capture);
    std::shared_ptr<CountingContent> left;
    std::shared_ptr<CountingContent> right;
    const WindowHandle l = AddCounting(sim, {0, 0, 50, 100}, left);
    const WindowHandle r = AddCounting(sim, {50, 0, 100, 100}, right);
    sim.MovePointer(10, 10);
    sim.SendButton(MouseButton::kLeft, true);
    sim.MovePointer(80, 10);
    sim.SendButton(MouseButton::kLeft, false);
    EXPECT_EQ(left->ups, capture ? 1 : 0);
    EXPECT_EQ(right->ups, capture ? 0 : 1);
    EXPECT_EQ(sim.InjectedInput().back().window, capture ? l : r);
  }
}

TEST(SimUnattendedTest, DesktopEventsHappenAtTheirMomentDuringSleepsAndTheLoop) {
  SimPlatform sim(100, 100);
  std::vector<uint64_t> seen;
  sim.Clock().At(30, [&] { seen.push_back(sim.Clock().Elapsed()); });
  sim.Clock().At(10, [&] {
    seen.push_back(sim.Clock().Elapsed());
    // An event may add another, also one already due.
    sim.Clock().At(5, [&] { seen.push_back(sim.Clock().Elapsed()); });
  });
  sim.Clock().At(500, [&] { seen.push_back(sim.Clock().Elapsed()); });
  sim.Sleep(50);  // the program sleeps: events still happen at their moments
  EXPECT_EQ(seen, (std::vector<uint64_t>{10, 10, 30}));
  EXPECT_EQ(sim.Clock().Elapsed(), 50u);
  sim.RunMessageLoop(1000);
  EXPECT_EQ(seen, (std::vector<uint64_t>{10, 10, 30, 500}));
  EXPECT_EQ(sim.Clock().Elapsed(), 1050u);
  EXPECT_EQ(sim.Clock().PendingEvents(), 0);
}

}  // namespace
}  // namespace morvane
