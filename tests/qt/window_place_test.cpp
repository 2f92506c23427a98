// The main window's place crosses between the desktop's device pixels and Qt's scaled logical
// pixels: a window placed beside a browser at 200 % must land beside it, not twice as far away.
#include <gtest/gtest.h>

#include "gui/qt/window_place.h"

namespace morvane {
namespace {

TEST(WindowPlace, CarriesPointsAcrossTheScreenScale) {
  struct Case {
    ScreenScale screen;
    QPoint logical;
    QPoint device;
  };
  const Case cases[] = {
      {{QRect(0, 0, 1920, 1080), 1.0}, {700, 20}, {700, 20}},
      {{QRect(0, 0, 960, 540), 2.0}, {430, 10}, {860, 20}},
      {{QRect(0, 0, 1280, 800), 1.5}, {600, 0}, {900, 0}},
      // A second monitor right of a 1920-wide one: its top-left stays in device pixels.
      {{QRect(1920, 0, 960, 540), 2.0}, {2020, 100}, {2120, 200}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LogicalToDevice(c.logical, c.screen), c.device) << c.screen.ratio;
    EXPECT_EQ(DeviceToLogical(c.device, c.screen), c.logical) << c.screen.ratio;
  }
}

TEST(WindowPlace, ScreenRectangleCoversTheWholeDeviceScreen) {
  const ScreenScale screen{QRect(0, 0, 960, 540), 2.0};
  EXPECT_EQ(LogicalToDevice(screen.logical, screen), QRect(0, 0, 1920, 1080));
  const ScreenScale fractional{QRect(0, 0, 1536, 864), 1.25};
  EXPECT_EQ(LogicalToDevice(fractional.logical, fractional), QRect(0, 0, 1920, 1080));
}

}  // namespace
}  // namespace morvane
