// The port as the Qt front-end installs it: message pumping and timers run on Qt's event loop,
// everything else reaches the desktop backend underneath.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>
#include <chrono>
#include <thread>

#include "gui/qt/qt_event_platform.h"
#include "tests/qt/qt_test_app.h"

namespace morvane {
namespace {

// Dispatches until `done` holds or about two seconds have passed.
bool DispatchUntil(Platform& port, const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < 2000) {
    if (!port.DispatchOneMessage()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return done();
}

class QtEventPlatformTest : public testing::Test {
 protected:
  void SetUp() override { EnsureQtApplication(); }
  TempProgramPlatform inner;
  QtEventPlatform port{inner};
};

TEST_F(QtEventPlatformTest, DispatchingRunsQtsPendingEvents) {
  bool ran = false;
  QTimer::singleShot(0, [&] { ran = true; });
  EXPECT_TRUE(DispatchUntil(port, [&] { return ran; }));
}

TEST_F(QtEventPlatformTest, TimersRepeatCanBeReplacedFromTheirOwnCallbackAndKilled) {
  int first = 0;
  int second = 0;
  port.ArmTimer(7, 5, [&] {
    if (++first == 2) port.ArmTimer(7, 5, [&] { ++second; });
  });
  EXPECT_TRUE(DispatchUntil(port, [&] { return second >= 2; }));
  EXPECT_EQ(first, 2);  // the replaced callback never ran again

  port.KillTimer(7);
  const int stoppedAt = second;
  ProcessEventsFor(60);
  EXPECT_EQ(second, stoppedAt);
}

TEST_F(QtEventPlatformTest, KillingFromTheCallbackStopsTheTimer) {
  int calls = 0;
  port.ArmTimer(3, 5, [&] {
    ++calls;
    port.KillTimer(3);
  });
  EXPECT_TRUE(DispatchUntil(port, [&] { return calls > 0; }));
  ProcessEventsFor(60);
  EXPECT_EQ(calls, 1);
}

TEST_F(QtEventPlatformTest, TheRestGoesToTheBackend) {
  EXPECT_EQ(port.ExecutablePath(), inner.ExecutablePath());
  EXPECT_TRUE(port.OpenUrl("https://example.test/"));
  EXPECT_EQ(inner.OpenedUrls(), std::vector<std::string>{"https://example.test/"});

  EXPECT_TRUE(port.HoldAwake("playing"));
  EXPECT_TRUE(inner.AwakeHeld());
  port.ReleaseAwake();
  EXPECT_FALSE(inner.AwakeHeld());
  inner.SetAwakeOffered(false);
  EXPECT_FALSE(port.HoldAwake("playing"));
}

}  // namespace
}  // namespace morvane
