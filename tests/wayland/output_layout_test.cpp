// Outputs of a Wayland desktop in desktop pixels: where each output lies, how windows, pointer
// positions and captures translate between the compositor's logical layout and the pixels, on
// hand-made layouts (mixed scales, an output left of the origin, outputs stacked, the seam).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/wayland/output_layout.h"
#include "platform/wayland/sway_ipc.h"

namespace morvane::wayland {
namespace {

WaylandOutput Output(const char* name, Rect logical, Size pixels, double scale) {
  return {name, logical, pixels, scale, {}};
}

// 1280 x 1024 at scale 1, and right of it 2560 x 1440 at scale 2 (1280 x 720 logical).
OutputLayout BesideScaleTwo() {
  return OutputLayout({Output("A", {0, 0, 1280, 1024}, {1280, 1024}, 1),
                       Output("B", {1280, 0, 2560, 720}, {2560, 1440}, 2)});
}
// 1920 x 1080 at 150 % left of the origin (1280 x 720 logical), 1920 x 1080 at 100 % at 0,0.
OutputLayout LeftAtOneAndAHalf() {
  return OutputLayout({Output("L", {-1280, 0, 0, 720}, {1920, 1080}, 1.5),
                       Output("P", {0, 0, 1920, 1080}, {1920, 1080}, 1)});
}
// 1920 x 1080 at 100 %, and under it 2560 x 1440 at 200 %.
OutputLayout StackedOverScaleTwo() {
  return OutputLayout({Output("T", {0, 0, 1920, 1080}, {1920, 1080}, 1),
                       Output("U", {0, 1080, 1280, 1800}, {2560, 1440}, 2)});
}

TEST(OutputLayout, EachOutputKeepsItsPixelsSideBySideWithoutOverlap) {
  struct Case {
    const char* name;
    OutputLayout layout;
    std::vector<Rect> pixels;
    Size desktop;
    std::size_t primary;
  };
  const std::vector<Case> cases = {
      {"one output",
       OutputLayout({Output("1", {0, 0, 1600, 1000}, {1600, 1000}, 1)}),
       {{0, 0, 1600, 1000}},
       {1600, 1000},
       0},
      {"scale 2 right",
       BesideScaleTwo(),
       {{0, 0, 1280, 1024}, {1280, 0, 3840, 1440}},
       {3840, 1440},
       0},
      {"150 % left of the origin",
       LeftAtOneAndAHalf(),
       {{0, 0, 1920, 1080}, {1920, 0, 3840, 1080}},
       {3840, 1080},
       1},
      {"stacked",
       StackedOverScaleTwo(),
       {{0, 0, 1920, 1080}, {0, 1080, 2560, 2520}},
       {2560, 2520},
       0},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(c.layout.Outputs().size(), c.pixels.size()) << c.name;
    for (std::size_t i = 0; i < c.pixels.size(); ++i) {
      EXPECT_EQ(c.layout.PixelRect(i), c.pixels[i]) << c.name << " output " << i;
      for (std::size_t j = i + 1; j < c.pixels.size(); ++j) {
        EXPECT_FALSE(c.layout.PixelRect(i).Intersects(c.layout.PixelRect(j))) << c.name;
      }
    }
    EXPECT_EQ(c.layout.DesktopSize(), c.desktop) << c.name;
    EXPECT_EQ(c.layout.PrimaryIndex(), c.primary) << c.name;
  }
}

TEST(OutputLayout, DropsOutputsWithoutAreaAndAnswersEmptyWithoutOutputs) {
  const OutputLayout layout({Output("off", {0, 0, 0, 0}, {0, 0}, 1),
                             Output("on", {0, 0, 800, 600}, {800, 600}, 1),
                             Output("bad scale", {800, 0, 1600, 600}, {800, 600}, 0)});
  ASSERT_EQ(layout.Outputs().size(), 1u);
  EXPECT_EQ(layout.Outputs()[0].name, "on");
  const OutputLayout none;
  EXPECT_EQ(none.DesktopSize(), (Size{0, 0}));
  EXPECT_TRUE(none.PlanCapture({0, 0, 10, 10}).empty());
  EXPECT_EQ(none.PointerAt({5, 5}), PointerFraction{});
}

TEST(OutputLayout, WindowsInPixelsOfTheOutputShowingMostOfThemAndBack) {
  struct Case {
    const char* name;
    OutputLayout layout;
    Rect logical;
    Rect pixels;
    std::size_t output;
  };
  const std::vector<Case> cases = {
      {"on the scale 1 output", BesideScaleTwo(), {100, 50, 948, 737}, {100, 50, 948, 737}, 0},
      {"on the scale 2 output",
       BesideScaleTwo(),
       {1400, 100, 1900, 500},
       {1520, 200, 2520, 1000},
       1},
      // More of it on the second output: measured from there, reaching back over the seam.
      {"straddling the seam", BesideScaleTwo(), {1000, 0, 1600, 400}, {720, 0, 1920, 800}, 1},
      {"left of the origin at 150 %",
       LeftAtOneAndAHalf(),
       {-1000, 100, -200, 500},
       {420, 150, 1620, 750},
       0},
      {"right of the origin", LeftAtOneAndAHalf(), {100, 100, 948, 787}, {2020, 100, 2868, 787}, 1},
      {"under a scale 1 output",
       StackedOverScaleTwo(),
       {10, 1100, 610, 1400},
       {20, 1120, 1220, 1720},
       1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.layout.OutputOfLogical(c.logical), c.output) << c.name;
    EXPECT_EQ(c.layout.ToPixels(c.logical), c.pixels) << c.name;
    EXPECT_EQ(c.layout.ToLogical(c.pixels), c.logical) << c.name;
  }
  // Usable areas follow the same rule through a chosen output.
  EXPECT_EQ(BesideScaleTwo().ToPixels({1280, 30, 2560, 720}, 1), (Rect{1280, 60, 3840, 1440}));
}

TEST(OutputLayout, PointerAimsAtTheCentreOfEachPixelOverTheWholeLayout) {
  struct Case {
    const char* name;
    OutputLayout layout;
    Point pixel;
    double x;
    double y;
    PointerFraction fraction;  // 16 steps a logical unit
  };
  const std::vector<Case> cases = {
      {"first pixel", BesideScaleTwo(), {0, 0}, 0.5, 0.5, {8, 8, 40960, 16384}},
      {"last pixel left of the seam",
       BesideScaleTwo(),
       {1279, 0},
       1279.5,
       0.5,
       {20472, 8, 40960, 16384}},
      {"first pixel right of the seam",
       BesideScaleTwo(),
       {1280, 0},
       1280.25,
       0.25,
       {20484, 4, 40960, 16384}},
      {"odd pixel at scale 2",
       BesideScaleTwo(),
       {1281, 1},
       1280.75,
       0.75,
       {20492, 12, 40960, 16384}},
      {"last pixel of the layout",
       BesideScaleTwo(),
       {3839, 1439},
       2559.75,
       719.75,
       {40956, 11516, 40960, 16384}},
      // Below the scale 2 output no output shows: the nearest pixel of the nearest output.
      {"off every output",
       BesideScaleTwo(),
       {2000, 1500},
       1640.25,
       719.75,
       {26244, 11516, 40960, 16384}},
      {"left of the origin at 150 %",
       LeftAtOneAndAHalf(),
       {0, 0},
       -1280 + 0.5 / 1.5,
       0.5 / 1.5,
       {5, 5, 51200, 17280}},
      {"primary's first pixel", LeftAtOneAndAHalf(), {1920, 0}, 0.5, 0.5, {20488, 8, 51200, 17280}},
  };
  for (const Case& c : cases) {
    const LogicalPoint at = c.layout.PixelCentre(c.pixel);
    EXPECT_DOUBLE_EQ(at.x, c.x) << c.name;
    EXPECT_DOUBLE_EQ(at.y, c.y) << c.name;
    EXPECT_EQ(c.layout.PointerAt(c.pixel), c.fraction) << c.name;
  }
}

TEST(OutputLayout, PixelCornersInLogicalUnits) {
  struct Case {
    OutputLayout layout;
    Point pixel;
    double x;
    double y;
  };
  for (const Case& c :
       {Case{BesideScaleTwo(), {1279, 0}, 1279, 0}, Case{BesideScaleTwo(), {1280, 0}, 1280, 0},
        Case{BesideScaleTwo(), {1281, 1}, 1280.5, 0.5},
        Case{BesideScaleTwo(), {2000, 1500}, 1640, 719.5},
        Case{LeftAtOneAndAHalf(), {3, 0}, -1278, 0}}) {
    const LogicalPoint corner = c.layout.PixelCorner(c.pixel);
    EXPECT_DOUBLE_EQ(corner.x, c.x) << c.pixel.x << "," << c.pixel.y;
    EXPECT_DOUBLE_EQ(corner.y, c.y) << c.pixel.x << "," << c.pixel.y;
  }
}

TEST(OutputLayout, CapturesTakeEachOutputsOwnPixels) {
  struct Case {
    const char* name;
    OutputLayout layout;
    Rect block;
    std::vector<CapturePiece> pieces;
  };
  const std::vector<Case> cases = {
      {"inside the scale 1 output",
       BesideScaleTwo(),
       {100, 100, 948, 700},
       {{0, {100, 100, 948, 700}, {848, 600}, {0, 0}, {100, 100, 948, 700}}}},
      {"even block at scale 2",
       BesideScaleTwo(),
       {1520, 200, 2368, 800},
       {{1, {120, 100, 544, 400}, {848, 600}, {0, 0}, {1520, 200, 2368, 800}}}},
      {"odd corner at scale 2: one logical unit more, the picture cut",
       BesideScaleTwo(),
       {1281, 11, 1284, 14},
       {{1, {0, 5, 2, 7}, {4, 4}, {1, 1}, {1281, 11, 1284, 14}}}},
      {"across the seam",
       BesideScaleTwo(),
       {1270, 10, 1290, 20},
       {{0, {1270, 10, 1280, 20}, {10, 10}, {0, 0}, {1270, 10, 1280, 20}},
        {1, {0, 5, 5, 10}, {10, 10}, {0, 0}, {1280, 10, 1290, 20}}}},
      {"partly below the scale 2 output: that part on no output",
       BesideScaleTwo(),
       {2000, 1400, 2010, 1500},
       {{1, {360, 700, 365, 720}, {10, 40}, {0, 0}, {2000, 1400, 2010, 1440}}}},
      {"fractional scale rounds the picture's edges",
       LeftAtOneAndAHalf(),
       {1, 1, 4, 4},
       {{0, {0, 0, 3, 3}, {5, 5}, {1, 1}, {1, 1, 4, 4}}}},
      {"nothing on any output", StackedOverScaleTwo(), {2000, 100, 2100, 200}, {}},
  };
  for (const Case& c : cases) {
    const auto pieces = c.layout.PlanCapture(c.block);
    ASSERT_EQ(pieces.size(), c.pieces.size()) << c.name;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      EXPECT_EQ(pieces[i].output, c.pieces[i].output) << c.name;
      EXPECT_EQ(pieces[i].region, c.pieces[i].region) << c.name;
      EXPECT_EQ(pieces[i].picture, c.pieces[i].picture) << c.name;
      EXPECT_EQ(pieces[i].from, c.pieces[i].from) << c.name;
      EXPECT_EQ(pieces[i].to, c.pieces[i].to) << c.name;
      // The part wanted lies inside the picture the compositor gives.
      EXPECT_LE(pieces[i].from.x + pieces[i].to.Width(), pieces[i].picture.width) << c.name;
      EXPECT_LE(pieces[i].from.y + pieces[i].to.Height(), pieces[i].picture.height) << c.name;
    }
  }
}

TEST(SwayOutputs, ActiveOutputsWithScaleModeTurnAndTheirWorkspacesArea) {
  const char* outputs = R"([
    {"name": "HEADLESS-1", "active": true, "scale": 1.0, "transform": "normal",
     "rect": {"x": 0, "y": 0, "width": 1280, "height": 1024},
     "current_mode": {"width": 1280, "height": 1024, "refresh": 60000}},
    {"name": "OFF", "active": false, "rect": {"x": 0, "y": 0, "width": 0, "height": 0}},
    {"name": "HEADLESS-2", "active": true, "scale": 2.0, "transform": "normal",
     "rect": {"x": 1280, "y": 0, "width": 1280, "height": 720},
     "current_mode": {"width": 2560, "height": 1440}},
    {"name": "TURNED", "active": true, "scale": 1.5, "transform": "flipped-270",
     "rect": {"x": 2560, "y": 0, "width": 720, "height": 1280},
     "current_mode": {"width": 1920, "height": 1080}}])";
  const char* workspaces = R"([
    {"name": "1", "output": "HEADLESS-1", "visible": true,
     "rect": {"x": 0, "y": 30, "width": 1280, "height": 994}},
    {"name": "2", "output": "HEADLESS-2", "visible": false,
     "rect": {"x": 1280, "y": 0, "width": 10, "height": 10}}])";
  const std::vector<WaylandOutput> parsed = ParseSwayOutputs(outputs, workspaces);
  ASSERT_EQ(parsed.size(), 3u);
  EXPECT_EQ(
      parsed[0],
      (WaylandOutput{"HEADLESS-1", {0, 0, 1280, 1024}, {1280, 1024}, 1.0, {0, 30, 1280, 1024}}));
  EXPECT_EQ(parsed[1], (WaylandOutput{"HEADLESS-2", {1280, 0, 2560, 720}, {2560, 1440}, 2.0, {}}));
  EXPECT_EQ(parsed[2].pixels, (Size{1080, 1920}));
  EXPECT_DOUBLE_EQ(parsed[2].scale, 1.5);
  EXPECT_TRUE(ParseSwayOutputs("not json", "[]").empty());
}

}  // namespace
}  // namespace morvane::wayland
