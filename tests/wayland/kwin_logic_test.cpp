// The KWin parts of the Wayland backend that need no compositor: the layout and rows of a
// ScreenShot2 picture, the plasma window list's stacking order and records, the frame script.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/wayland/kwin_logic.h"

namespace morvane::wayland {
namespace {

ScreenshotMetadata Raw(uint64_t width, uint64_t height, uint64_t stride, uint64_t format) {
  ScreenshotMetadata m;
  m.texts["type"] = "raw";
  m.numbers = {{"width", width}, {"height", height}, {"stride", stride}, {"format", format}};
  return m;
}

TEST(KWinScreenshotLayout, AcceptsOnlyRawPicturesOfTheAskedSizeInKnownFormats) {
  struct Case {
    const char* what;
    ScreenshotMetadata metadata;
    bool accepted;
  };
  ScreenshotMetadata png = Raw(4, 3, 16, 6);
  png.texts["type"] = "png";
  ScreenshotMetadata noStride = Raw(4, 3, 16, 6);
  noStride.numbers.erase("stride");
  ScreenshotMetadata huge = Raw(4, 3, 16, 6);
  huge.numbers["stride"] = uint64_t{1} << 33;
  const Case cases[] = {
      {"RGB32", Raw(4, 3, 16, 4), true},
      {"ARGB32 premultiplied, padded rows", Raw(4, 3, 24, 6), true},
      {"RGBA8888", Raw(4, 3, 16, 17), true},
      {"RGB888 (3 bytes a pixel)", Raw(4, 3, 12, 13), false},
      {"stride shorter than a row", Raw(4, 3, 15, 4), false},
      {"other width", Raw(5, 3, 20, 4), false},
      {"other height (a scaled picture)", Raw(4, 6, 16, 4), false},
      {"not raw", png, false},
      {"no stride", noStride, false},
      {"stride beyond 32 bits", huge, false},
  };
  for (const Case& c : cases) {
    const auto layout = ScreenshotLayoutFrom(c.metadata, 4, 3);
    EXPECT_EQ(layout.has_value(), c.accepted) << c.what;
  }
  const auto padded = ScreenshotLayoutFrom(Raw(4, 3, 24, 6), 4, 3);
  ASSERT_TRUE(padded);
  EXPECT_EQ(padded->Bytes(), 72u);
}

TEST(KWinScreenshotRows, CopiesRowsSkippingPaddingAndSwapsRgbaOrder) {
  // Two pixels a row, rows padded to 12 bytes; the picture's bytes in memory order.
  const std::vector<uint8_t> data = {1, 2,  3,  4,  5,  6,  7,  8,  99, 99, 99, 99,
                                     9, 10, 11, 12, 13, 14, 15, 16, 99, 99, 99, 99};
  const ScreenshotLayout bgra{2, 2, 12, 4};
  std::vector<uint8_t> out(16, 0);
  ASSERT_TRUE(ConvertScreenshotRows(bgra, data.data(), data.size(), out.data(), 8));
  EXPECT_EQ(out, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
  const ScreenshotLayout rgba{2, 2, 12, 17};
  ASSERT_TRUE(ConvertScreenshotRows(rgba, data.data(), data.size(), out.data(), 8));
  EXPECT_EQ(out, (std::vector<uint8_t>{3, 2, 1, 4, 7, 6, 5, 8, 11, 10, 9, 12, 15, 14, 13, 16}));
  // A pipe that ended early leaves the picture unread.
  EXPECT_FALSE(ConvertScreenshotRows(bgra, data.data(), data.size() - 1, out.data(), 8));
}

TEST(PlasmaStackingOrder, SplitsOnSemicolonsDroppingEmptyParts) {
  EXPECT_EQ(SplitStackingOrder("a;b;c"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(SplitStackingOrder(";a;;b;"), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(SplitStackingOrder("").empty());
  EXPECT_TRUE(SplitStackingOrder(";;").empty());
}

TEST(PlasmaWindowList, OrdersTopmostFirstAndKeepsOnlyCompleteMappedWindows) {
  const auto record = [](uint32_t id, std::string uuid, uint32_t state) {
    PlasmaWindowRecord r;
    r.id = id;
    r.uuid = std::move(uuid);
    r.title = "w" + std::to_string(id);
    r.appId = "chromium";
    r.pid = static_cast<int32_t>(100 + id);
    r.geometry = {10 * static_cast<int32_t>(id), 5, 10 * static_cast<int32_t>(id) + 50, 45};
    r.state = state;
    r.ready = true;
    return r;
  };
  // Qt's window id on Wayland is 1: no handle may be that small.
  std::vector<PlasmaWindowRecord> records = {
      record(1, "u1", kPlasmaStateMinimized),
      record(2, "u2", kPlasmaStateActive),
      record(3, "u3", kPlasmaStateMaximized),
      record(4, "u4", 0),  // not in the stacking order
      record(5, "u5", 0),  // unmapped
      record(6, "u6", 0),  // facts not complete
  };
  records[4].unmapped = true;
  records[5].ready = false;
  const auto windows = OrderPlasmaWindows(records, {"u3", "u1", "u2", "u5", "u6"});
  ASSERT_EQ(windows.size(), 4u);
  EXPECT_EQ(windows[0].id, kPlasmaHandleBase + 2);
  EXPECT_EQ(windows[1].id, kPlasmaHandleBase + 1);
  EXPECT_EQ(windows[2].id, kPlasmaHandleBase + 3);
  EXPECT_EQ(windows[3].id, kPlasmaHandleBase + 4);

  EXPECT_TRUE(windows[0].focused);
  EXPECT_TRUE(windows[0].visible);
  EXPECT_TRUE(windows[0].floating);
  EXPECT_EQ(windows[0].uuid, "u2");
  EXPECT_EQ(windows[0].pid, 102);
  EXPECT_EQ(windows[0].title, "w2");
  EXPECT_EQ(windows[0].outer, (Rect{20, 5, 70, 45}));
  EXPECT_EQ(windows[0].content, windows[0].outer);

  EXPECT_FALSE(windows[1].visible);  // minimised
  EXPECT_TRUE(windows[1].scratchpad);
  EXPECT_FALSE(windows[1].focused);
  EXPECT_FALSE(windows[2].floating);  // maximised
  EXPECT_TRUE(windows[2].visible);
}

TEST(KWinFrameScript, NamesTheWindowAndFrameAndRefusesUnsafeUuids) {
  const auto script = KWinFrameScript("{0a1b-C2d3}", Rect{10, 20, 858, 707});
  ASSERT_TRUE(script);
  EXPECT_NE(script->find("\"0a1b-C2d3\""), std::string::npos) << *script;
  EXPECT_NE(script->find("x: 10, y: 20, width: 848, height: 687"), std::string::npos) << *script;
  for (const char* bad : {"", "abc\"); workspace.x(\"", "a b", "1;2", "ab\\n"}) {
    EXPECT_FALSE(KWinFrameScript(bad, Rect{0, 0, 10, 10})) << bad;
  }
  EXPECT_FALSE(KWinFrameScript("abc", Rect{0, 0, 0, 10}));
  EXPECT_FALSE(KWinFrameScript("abc", Rect{0, 10, 10, 5}));
}

}  // namespace
}  // namespace morvane::wayland
