// Time, message dispatching, timers, and the executable's path in the Win32 backend.
#include <gtest/gtest.h>

#include <vector>

#include "platform/win32/win32_platform.h"
#include "test_window.h"

namespace morvane {
namespace {

// Dispatches through the backend until `done` or ten seconds of ticks.
template <typename Done>
bool DispatchUntil(win32::Win32Platform& platform, Done done) {
  const uint32_t start = platform.TickCount();
  while (!done() && platform.TickCount() - start < 10000) {
    if (!platform.DispatchOneMessage()) platform.Sleep(1);
  }
  return done();
}

void DispatchFor(win32::Win32Platform& platform, uint32_t ms) {
  const uint32_t start = platform.TickCount();
  while (platform.TickCount() - start < ms) {
    if (!platform.DispatchOneMessage()) platform.Sleep(1);
  }
}

TEST(Win32MessagesTest, ReArmingReplacesAndACallbackMayKillItself) {
  win32::Win32Platform platform;
  int first = 0, second = 0, once = 0;
  ASSERT_TRUE(platform.ArmTimer(3, 10, [&] { ++first; }));
  ASSERT_TRUE(platform.ArmTimer(3, 10, [&] { ++second; }));
  ASSERT_TRUE(platform.ArmTimer(4, 10, [&] {
    ++once;
    platform.KillTimer(4);
  }));
  ASSERT_TRUE(DispatchUntil(platform, [&] { return second >= 3; }));
  DispatchFor(platform, 60);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(once, 1);
  platform.KillTimer(3);
  // A stepping timer that re-arms itself from its handler keeps going.
  int steps = 0;
  std::function<void()> step = [&] {
    platform.KillTimer(5);
    if (++steps < 4) platform.ArmTimer(5, 10, step);
  };
  ASSERT_TRUE(platform.ArmTimer(5, 10, step));
  ASSERT_TRUE(DispatchUntil(platform, [&] { return steps == 4; }));
  DispatchFor(platform, 50);
  EXPECT_EQ(steps, 4);
}

TEST(Win32MessagesTest, DispatchingLeavesAQuitRequestForTheOwningLoop) {
  win32::Win32Platform platform;
  while (platform.DispatchOneMessage()) {
  }
  EXPECT_FALSE(platform.DispatchOneMessage());
  ::PostQuitMessage(3);
  EXPECT_FALSE(platform.DispatchOneMessage());
  EXPECT_FALSE(platform.DispatchOneMessage());
  MSG message;
  ASSERT_TRUE(::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(message.wParam, 3u);
}

TEST(Win32MessagesTest, TickCountSleepAndExecutablePath) {
  win32::Win32Platform platform;
  const uint32_t start = platform.TickCount();
  platform.Sleep(50);
  // The counter moves on across a sleep (in coarse steps: no closer bound is meaningful here).
  EXPECT_GT(platform.TickCount() - start, 0u);
  const std::string path = platform.ExecutablePath();
  ASSERT_GE(path.size(), 26u);
  EXPECT_EQ(path.substr(path.size() - 25), "\\win32_platform_tests.exe");
  EXPECT_NE(path.find('\\'), std::string::npos);
  EXPECT_FALSE(platform.OpenUrl(""));
  EXPECT_FALSE(platform.PlayWavAsync(""));
  EXPECT_FALSE(platform.PlayWavAsync("C:\\no\\such\\sound.wav"));
}

}  // namespace
}  // namespace morvane
