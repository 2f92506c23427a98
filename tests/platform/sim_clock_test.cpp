// The simulated desktop's virtual clock, timers and message queue, through the port.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sim/sim_platform.h"

namespace morvane {
namespace {

class SimClockTest : public ::testing::Test {
 protected:
  SimClockTest() : use_(sim_) {}

  // Arms timer `id` so that each expiry appends "id@tick" to the log.
  void ArmLogging(uint32_t id, uint32_t interval) {
    Port().ArmTimer(id, interval, [this, id] {
      log_.push_back(std::to_string(id) + "@" + std::to_string(Port().TickCount()));
    });
  }
  int DispatchAll() {
    int count = 0;
    while (Port().DispatchOneMessage()) ++count;
    return count;
  }

  SimPlatform sim_{100, 100};
  ScopedPlatform use_;
  std::vector<std::string> log_;
};

TEST_F(SimClockTest, TimeMovesOnlyWhenTheProgramSleepsAndWrapsAround) {
  EXPECT_EQ(Port().TickCount(), 0u);
  EXPECT_FALSE(Port().DispatchOneMessage());
  EXPECT_EQ(Port().TickCount(), 0u);
  Port().Sleep(250);
  Port().Sleep(0);
  EXPECT_EQ(Port().TickCount(), 250u);
  sim_.Clock().SetTickCount(0xFFFFFFF0u);
  const uint32_t before = Port().TickCount();
  Port().Sleep(32);
  EXPECT_EQ(Port().TickCount(), 16u);
  EXPECT_EQ(Port().TickCount() - before, 32u);  // unsigned difference across the wrap
  EXPECT_EQ(sim_.Clock().SleptMs(), 282u);
}

TEST_F(SimClockTest, ATimerExpiresAfterItsIntervalAndOnlyThroughDispatching) {
  ArmLogging(104, 500);
  Port().Sleep(499);
  EXPECT_EQ(DispatchAll(), 0);
  Port().Sleep(1);
  EXPECT_TRUE(log_.empty());  // sleeping dispatches nothing
  EXPECT_EQ(DispatchAll(), 1);
  EXPECT_EQ(log_, (std::vector<std::string>{"104@500"}));
  Port().Sleep(500);
  EXPECT_EQ(DispatchAll(), 1);
  EXPECT_EQ(log_.back(), "104@1000");
}

TEST_F(SimClockTest, ALongSleepLeavesOneTimerMessageNotAPile) {
  ArmLogging(107, 1000);
  ArmLogging(110, 20);
  Port().Sleep(10000);
  EXPECT_EQ(DispatchAll(), 2);
  // Both expired in the same sleep: one message each, by id.
  EXPECT_EQ(log_, (std::vector<std::string>{"107@10000", "110@10000"}));
  // The next period counts from the dispatch.
  Port().Sleep(19);
  EXPECT_EQ(DispatchAll(), 0);
  Port().Sleep(1);
  EXPECT_EQ(DispatchAll(), 1);
}

TEST_F(SimClockTest, KillingAndReArmingReplaceThePendingMessage) {
  ArmLogging(1, 100);
  ArmLogging(2, 100);
  Port().Sleep(100);
  Port().KillTimer(1);
  ArmLogging(2, 300);  // re-armed: the pending expiry is dropped, the new interval counts
  EXPECT_EQ(DispatchAll(), 0);
  EXPECT_FALSE(sim_.Clock().IsTimerArmed(1));
  EXPECT_EQ(sim_.Clock().TimerInterval(2), 300u);
  Port().Sleep(300);
  EXPECT_EQ(DispatchAll(), 1);
  EXPECT_EQ(log_, (std::vector<std::string>{"2@400"}));
  // Intervals below the system's minimum are raised to it.
  ArmLogging(3, 0);
  EXPECT_EQ(sim_.Clock().TimerInterval(3), 10u);
}

TEST_F(SimClockTest, PostedMessagesGoFirstInOrder) {
  ArmLogging(5, 10);
  Port().Sleep(10);
  sim_.PostCallback([this] { log_.push_back("a"); });
  sim_.PostCallback([this] { log_.push_back("b"); });
  EXPECT_EQ(DispatchAll(), 3);
  EXPECT_EQ(log_, (std::vector<std::string>{"a", "b", "5@10"}));
}

TEST_F(SimClockTest, TheMessageLoopRunsSteppingTimersForVirtualTime) {
  // A stepping timer: killed at the start of its handler, re-armed at the end after a step that
  // takes 100 ms, so its real period is 600 ms.
  std::vector<uint32_t> ticks;
  std::function<void()> step = [&] {
    Port().KillTimer(104);
    ticks.push_back(Port().TickCount());
    Port().Sleep(100);
    Port().ArmTimer(104, 500, step);
  };
  Port().ArmTimer(104, 500, step);
  ArmLogging(107, 1000);  // never killed
  sim_.RunMessageLoop(3000);
  EXPECT_EQ(ticks, (std::vector<uint32_t>{500, 1100, 1700, 2300, 2900}));
  // 107 keeps its own period alongside; its 3000 expiry came during the last step's sleep.
  EXPECT_EQ(log_, (std::vector<std::string>{"107@1000", "107@2000", "107@3000"}));
  EXPECT_GE(Port().TickCount(), 3000u);
}

}  // namespace
}  // namespace morvane
