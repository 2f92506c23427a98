#include "input/message_wait.h"

#include <gtest/gtest.h>

#include "platform/port.h"
#include "tests/input/recording_platform.h"

namespace morvane {
namespace {

using Kind = RecordingPlatform::Kind;

class MessageWaitTest : public ::testing::Test {
 protected:
  RecordingPlatform platform;
  ScopedPlatform use{platform};
};

TEST_F(MessageWaitTest, ZeroWaitReturnsAtOnceWithoutPumping) {
  platform.Post(0);
  WaitWithMessages(0);
  EXPECT_TRUE(platform.events.empty());
  EXPECT_EQ(platform.PendingMessages(), 1u);
}

TEST_F(MessageWaitTest, PumpsBeforeEverySleepUntilTheTimeIsUp) {
  platform.clock = 1000;
  platform.Post(1000);
  platform.Post(1020);
  platform.Post(1080);  // after the wait: stays queued
  WaitWithMessages(50);

  EXPECT_EQ(platform.clock, 1050u);
  EXPECT_EQ(platform.Sleeps(), std::vector<uint32_t>(50, 1));
  const auto dispatched = platform.Only(Kind::kDispatch);
  ASSERT_EQ(dispatched.size(), 2u);
  EXPECT_EQ(dispatched[0].at, 1000u);
  EXPECT_EQ(dispatched[1].at, 1020u);
  EXPECT_EQ(platform.events.front().kind, Kind::kDispatch);
  EXPECT_EQ(platform.PendingMessages(), 1u);
}

TEST_F(MessageWaitTest, TimeSpentInHandlersCountsTowardsTheWait) {
  platform.Post(0, [this] { platform.Sleep(30); });
  WaitWithMessages(50);
  EXPECT_EQ(platform.clock, 50u);
  EXPECT_EQ(platform.Sleeps().size(), 1u + 20u);  // the handler's 30 ms, then 20 of 1 ms
}

TEST_F(MessageWaitTest, WaitsAcrossTheWrapOfTheTickCount) {
  platform.clock = 0xFFFFFFF0u;
  WaitWithMessages(40);
  EXPECT_EQ(platform.clock, 40u - 16u);
  EXPECT_EQ(platform.Sleeps().size(), 40u);
}

TEST_F(MessageWaitTest, PumpDispatchesMessagesPostedByHandlers) {
  platform.Post(0, [this] { platform.Post(0, [this] { platform.Post(0); }); });
  PumpMessages();
  EXPECT_EQ(platform.Only(Kind::kDispatch).size(), 3u);
  EXPECT_EQ(platform.PendingMessages(), 0u);
  EXPECT_TRUE(platform.Sleeps().empty());
}

}  // namespace
}  // namespace morvane
