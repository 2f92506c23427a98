#include "platform/port.h"

#include <gtest/gtest.h>

#include "platform/null_platform.h"
#include "platform/sim/sim_platform.h"

namespace morvane {
namespace {

TEST(PortTest, NullBackendUntilOneIsInstalledAndScopesRestore) {
  SetPlatform(nullptr);
  Platform& null = Port();
  EXPECT_NE(null.DesktopWindow(), kNoWindow);
  EXPECT_TRUE(null.TopLevelWindows().empty());
  EXPECT_EQ(null.ScreenSize(), (Size{0, 0}));
  uint8_t pixel[4] = {};
  EXPECT_FALSE(null.CaptureScreen(0, 0, 1, 1, pixel, 4));
  Rect r{1, 2, 3, 4};
  EXPECT_FALSE(null.GetWindowRect(0x1234, r));
  EXPECT_EQ(r, (Rect{1, 2, 3, 4}));

  SimPlatform outer(4, 4);
  {
    ScopedPlatform useOuter(outer);
    EXPECT_EQ(&Port(), &outer);
    SimPlatform inner(2, 2);
    {
      ScopedPlatform useInner(inner);
      EXPECT_EQ(&Port(), &inner);
      EXPECT_EQ(Port().ScreenSize(), (Size{2, 2}));
    }
    EXPECT_EQ(&Port(), &outer);
  }
  EXPECT_EQ(&Port(), &null);
}

}  // namespace
}  // namespace morvane
