// The simulated desktop: composition, stacking, foreground, and where input goes.
#include <gtest/gtest.h>

#include <memory>

#include "platform/sim/sim_desktop_windows.h"
#include "platform/sim/sim_platform.h"
#include "tests/platform/sim_test_windows.h"

namespace morvane {
namespace {

constexpr Color kWallpaper = MakeColor(0, 90, 160);
constexpr Color kRed = MakeColor(200, 0, 0);
constexpr Color kBlue = MakeColor(0, 0, 200);
constexpr Color kGreen = MakeColor(0, 200, 0);

// The colour a screen capture shows at (x, y).
Color Captured(SimPlatform& sim, int32_t x, int32_t y) {
  uint8_t bgrx[4] = {};
  EXPECT_TRUE(sim.CaptureScreen(x, y, 1, 1, bgrx, 4));
  return MakeColor(bgrx[2], bgrx[1], bgrx[0]);
}

class SimDesktopTest : public ::testing::Test {
 protected:
  SimDesktopTest() : sim_(200, 150) { sim_.Screen().Fill(kWallpaper); }

  WindowHandle Add(const Rect& rect, std::shared_ptr<RecordingContent> content,
                   WindowHandle parent = kNoWindow, const char* title = "w") {
    SimWindowDesc desc;
    desc.className = "Test";
    desc.title = title;
    desc.rect = rect;
    desc.parent = parent;
    desc.content = std::move(content);
    return sim_.AddWindow(desc);
  }

  SimPlatform sim_;
};

TEST(SimCanvasTest, KeepsOnlyItsBlockAndClipsDrawing) {
  SimCanvas canvas;
  canvas.Reset({100, 50}, {10, 5, 20, 8});  // columns 10..19, rows 5..7
  canvas.Fill(kRed);
  EXPECT_EQ(canvas.GetPixel(10, 5), kRed);
  EXPECT_EQ(canvas.GetPixel(9, 5), 0u);
  EXPECT_EQ(canvas.GetPixel(20, 7), 0u);
  canvas.FillRect({-100, 6, 15, 100}, kBlue);  // clipped
  EXPECT_EQ(canvas.GetPixel(15, 7), kBlue);
  EXPECT_EQ(canvas.GetPixel(16, 7), kRed);
  EXPECT_EQ(canvas.GetPixel(15, 5), kRed);
  canvas.FillRect({19, 7, 12, 5}, kGreen);  // inverted: nothing
  canvas.SetPixel(30, 6, kGreen);           // outside: nothing
  for (int32_t y = 5; y < 8; ++y) {
    for (int32_t x = 10; x < 20; ++x) EXPECT_NE(canvas.GetPixel(x, y), kGreen);
  }
  EXPECT_EQ(FromScreenPixel(canvas.Row(6)[0]), kBlue);  // stored from the kept block's corner
}

TEST_F(SimDesktopTest, WindowsHideWhatLiesBeneathAndChildrenAreClippedToTheirParent) {
  const WindowHandle red = Add({0, 0, 50, 50}, std::make_shared<RecordingContent>(kRed));
  const WindowHandle blue = Add({30, 30, 80, 80}, std::make_shared<RecordingContent>(kBlue));
  Add({60, 0, 100, 20}, nullptr);  // no content: the wallpaper shows through
  // A child reaching beyond its parent shows only inside it.
  Add({70, 70, 120, 120}, std::make_shared<RecordingContent>(kGreen), blue);
  SimWindowDesc hidden{"Hidden", "h", {0, 100, 40, 140}, false};
  hidden.content = std::make_shared<RecordingContent>(kRed);
  sim_.AddWindow(hidden);
  SimWindowDesc minimised{"Min", "m", {40, 100, 80, 140}, true, true};
  minimised.content = std::make_shared<RecordingContent>(kRed);
  sim_.AddWindow(minimised);

  struct Case {
    Point at;
    Color expected;
  };
  const Case before[] = {{{10, 10}, kRed},        {{40, 40}, kBlue},       {{49, 49}, kBlue},
                         {{75, 75}, kGreen},      {{79, 79}, kGreen},      {{85, 85}, kWallpaper},
                         {{70, 10}, kWallpaper},  {{10, 120}, kWallpaper}, {{50, 120}, kWallpaper},
                         {{199, 149}, kWallpaper}};
  for (const Case& c : before) {
    EXPECT_EQ(Captured(sim_, c.at.x, c.at.y), c.expected) << c.at.x << "," << c.at.y;
  }

  sim_.RaiseWindow(red);
  EXPECT_EQ(Captured(sim_, 40, 40), kRed);
  EXPECT_EQ(Captured(sim_, 60, 60), kBlue);
  // Moving uncovers the old place and carries the child along.
  ASSERT_TRUE(sim_.MoveWindow(blue, 100, 60));
  EXPECT_EQ(Captured(sim_, 60, 60), kWallpaper);
  EXPECT_EQ(Captured(sim_, 145, 105), kGreen);
  EXPECT_EQ(Captured(sim_, 105, 65), kBlue);
  sim_.RemoveWindow(red);
  EXPECT_EQ(Captured(sim_, 10, 10), kWallpaper);
  sim_.SetWindowMinimized(blue, true);
  EXPECT_EQ(Captured(sim_, 105, 65), kWallpaper);
  // A hidden window hides its children too.
  const WindowHandle child = sim_.Descendants(blue).at(0);
  EXPECT_TRUE(sim_.IsWindowVisible(child));
  sim_.SetWindowVisible(blue, false);
  EXPECT_FALSE(sim_.IsWindowVisible(child));
  // A change to the wallpaper shows at once.
  sim_.Screen().SetPixel(105, 65, kRed);
  EXPECT_EQ(Captured(sim_, 105, 65), kRed);
}

TEST_F(SimDesktopTest, WindowsArePaintedOnlyWhenNewResizedOrInvalidated) {
  auto back = std::make_shared<RecordingContent>(kRed);
  auto front = std::make_shared<RecordingContent>(kBlue);
  const WindowHandle b = Add({0, 0, 100, 100}, back);
  const WindowHandle f = Add({50, 50, 150, 150}, front);
  sim_.ComposedScreen();
  EXPECT_EQ(back->paints, 1);
  EXPECT_EQ(front->paints, 1);
  const uint64_t composed = sim_.Compositor().ComposedPixels();
  sim_.ComposedScreen();
  EXPECT_EQ(sim_.Compositor().ComposedPixels(), composed);  // nothing changed: no work

  sim_.InvalidateWindow(f);
  sim_.ComposedScreen();
  EXPECT_EQ(back->paints, 1);
  EXPECT_EQ(front->paints, 2);
  // Only the front window's visible part was composed again.
  EXPECT_EQ(sim_.Compositor().ComposedPixels(), composed + 100 * 100);

  sim_.MoveWindow(b, 10, 0);  // moved, same size: not painted again
  EXPECT_EQ(Captured(sim_, 5, 5), kWallpaper);
  EXPECT_EQ(back->paints, 1);
  ASSERT_TRUE(sim_.ResizeWindow(b, 20, 20));
  EXPECT_EQ(Captured(sim_, 29, 19), kRed);
  EXPECT_EQ(Captured(sim_, 30, 19), kWallpaper);
  EXPECT_EQ(back->paints, 2);
  EXPECT_EQ(back->resizes, (std::vector<Size>{{20, 20}}));
}

TEST_F(SimDesktopTest, WindowsReachingOffTheScreenKeepTheirOwnCoordinates) {
  auto content = std::make_shared<RecordingContent>(0, true);
  // Far larger than the screen: only the part on the screen is kept.
  Add({-1000, -20, 100000, 100000}, content);
  EXPECT_EQ(Captured(sim_, 0, 0), RecordingContent::PatternAt(1000, 20));
  EXPECT_EQ(Captured(sim_, 199, 149), RecordingContent::PatternAt(1199, 169));
  uint8_t block[8 * 4] = {};
  ASSERT_TRUE(sim_.CaptureScreen(196, 10, 8, 1, block, 32));
  EXPECT_EQ(block[4 * 3 + 2], (1000 + 199) & 0xFF);  // last screen column
  EXPECT_EQ(block[4 * 4 + 2], 0);                    // beyond the screen: black
}

TEST_F(SimDesktopTest, ForegroundFollowsNewClosedMinimisedAndActivatedWindows) {
  const WindowHandle a = AddApplicationWindow(sim_, {0, 0, 100, 100});
  EXPECT_EQ(sim_.ForegroundWindow(), a);
  const WindowHandle b = AddFirefoxWindow(sim_, {20, 20, 120, 120});
  const WindowHandle child = Add({30, 30, 60, 60}, nullptr, b);
  EXPECT_EQ(sim_.ForegroundWindow(), b);
  const WindowHandle taskbar = AddTaskbar(sim_);
  EXPECT_EQ(sim_.WindowClassName(taskbar), "Shell_TrayWnd");

  ASSERT_TRUE(sim_.SetForegroundWindow(a));
  EXPECT_EQ(sim_.ForegroundWindow(), a);
  // Always-on-top windows stay above a window brought to the front.
  EXPECT_EQ(sim_.TopLevelWindows(), (std::vector<WindowHandle>{taskbar, a, b}));
  EXPECT_EQ(sim_.WindowFromPoint({10, 115}), taskbar);

  ASSERT_TRUE(sim_.SetForegroundWindow(child));  // a child brings its top-level window
  EXPECT_EQ(sim_.ForegroundWindow(), b);
  EXPECT_EQ(sim_.TopLevelWindows(), (std::vector<WindowHandle>{taskbar, b, a}));
  EXPECT_FALSE(sim_.SetForegroundWindow(0x7777));
  EXPECT_EQ(sim_.ForegroundWindow(), b);

  sim_.SetWindowMinimized(b, true);
  EXPECT_EQ(sim_.ForegroundWindow(), taskbar);
  sim_.SetWindowMinimized(b, false);
  sim_.SetForegroundWindow(b);
  sim_.RemoveWindow(b);
  EXPECT_FALSE(sim_.IsLiveWindow(child));
  EXPECT_EQ(sim_.ForegroundWindow(), taskbar);
  sim_.RemoveWindow(taskbar);
  EXPECT_EQ(sim_.ForegroundWindow(), a);
  sim_.RemoveWindow(a);
  EXPECT_EQ(sim_.ForegroundWindow(), kNoWindow);
}

TEST_F(SimDesktopTest, DesktopWindowFactoriesGiveTheKindsOfWindowAsked) {
  struct Case {
    WindowHandle handle;
    const char* className;
    const char* title;
  };
  const Case cases[] = {
      {AddStandardDialog(sim_, {0, 0, 10, 10}), "#32770", "Confirm"},
      {AddStoreWindow(sim_, {0, 0, 10, 10}), "ApplicationFrameWindow", "Microsoft Store"},
      {AddUntitledWindow(sim_, {0, 0, 10, 10}), "UntitledClass", ""},
      {AddInternetExplorerWindow(sim_, {0, 0, 10, 10}), "IEFrame", "Practice - Internet Explorer"},
      {AddFirefoxWindow(sim_, {0, 0, 10, 10}), "MozillaWindowClass", "Practice - Mozilla Firefox"},
      {AddApplicationWindow(sim_, {0, 0, 451, 401}), "Notepad", "Untitled - Notepad"},
  };
  std::vector<Color> colors;
  for (const Case& c : cases) {
    EXPECT_EQ(sim_.WindowClassName(c.handle), c.className);
    EXPECT_EQ(sim_.WindowTitle(c.handle), c.title);
    sim_.SetForegroundWindow(c.handle);
    const Color color = Captured(sim_, 5, 5);
    EXPECT_NE(color, kWallpaper);
    for (Color other : colors) EXPECT_NE(color, other) << c.className;
    colors.push_back(color);
  }
}

TEST_F(SimDesktopTest, MouseGoesToTheWindowUnderThePointerAndAPressHoldsIt) {
  auto backContent = std::make_shared<RecordingContent>(kRed);
  auto frontContent = std::make_shared<RecordingContent>(kBlue);
  auto childContent = std::make_shared<RecordingContent>(kGreen);
  const WindowHandle back = Add({0, 0, 100, 100}, backContent);
  const WindowHandle front = Add({50, 50, 150, 150}, frontContent);
  Add({60, 60, 80, 80}, childContent, front);

  sim_.MovePointer(10, 20);
  ASSERT_EQ(backContent->mouse.size(), 1u);
  EXPECT_EQ(backContent->mouse[0].windowPoint, (Point{10, 20}));
  sim_.MovePointer(65, 70);  // the deepest window gets it, in its own coordinates
  ASSERT_EQ(childContent->mouse.size(), 1u);
  EXPECT_EQ(childContent->mouse[0].windowPoint, (Point{5, 10}));
  EXPECT_TRUE(frontContent->mouse.empty());

  // A press on the back window brings it to the front and holds the mouse until released.
  sim_.MovePointer(20, 20);
  sim_.SendButton(MouseButton::kLeft, true);
  EXPECT_EQ(sim_.ForegroundWindow(), back);
  EXPECT_EQ(sim_.MouseCaptureWindow(), back);
  EXPECT_TRUE(sim_.IsButtonDown(MouseButton::kLeft));
  sim_.MovePointer(140, 140);  // over the front window, still the back window's
  sim_.SendButton(MouseButton::kLeft, false);
  EXPECT_EQ(sim_.MouseCaptureWindow(), kNoWindow);
  ASSERT_EQ(backContent->mouse.size(), 5u);
  const SimMouseEvent& down = backContent->mouse[2];
  EXPECT_EQ(down.kind, SimMouseEvent::Kind::kDown);
  EXPECT_TRUE(down.primaryDown);
  EXPECT_EQ(backContent->mouse[3].windowPoint, (Point{140, 140}));  // outside it
  EXPECT_EQ(backContent->mouse[4].kind, SimMouseEvent::Kind::kUp);
  EXPECT_FALSE(backContent->mouse[4].primaryDown);
  EXPECT_EQ(frontContent->mouse.size(), 0u);
  sim_.MovePointer(141, 141);
  EXPECT_EQ(frontContent->mouse.size(), 1u);

  // The pointer stays on the screen.
  sim_.MovePointer(-5, 1000);
  EXPECT_EQ(sim_.CursorPosition(), (Point{0, 149}));
}

TEST_F(SimDesktopTest, SwappedButtonsAndTheUsersOwnHand) {
  auto content = std::make_shared<RecordingContent>(kRed);
  Add({0, 0, 100, 100}, content);
  sim_.SetButtonsSwapped(true);
  EXPECT_TRUE(sim_.ButtonsSwapped());
  sim_.MovePointer(5, 5);
  // Physical right is the logical primary button; the physical state is what it is.
  sim_.SendButton(MouseButton::kRight, true);
  EXPECT_TRUE(sim_.IsButtonDown(MouseButton::kRight));
  EXPECT_FALSE(sim_.IsButtonDown(MouseButton::kLeft));
  sim_.SendButton(MouseButton::kRight, false);
  sim_.SendButton(MouseButton::kMiddle, true);
  sim_.SendButton(MouseButton::kMiddle, false);
  ASSERT_EQ(content->mouse.size(), 5u);
  EXPECT_EQ(content->mouse[1].button, MouseButton::kLeft);
  EXPECT_TRUE(content->mouse[1].primaryDown);
  EXPECT_EQ(content->mouse[3].button, MouseButton::kMiddle);
  EXPECT_EQ(sim_.InjectedInput().size(), 5u);

  // The user's own hand acts alike but is not recorded as injected input.
  sim_.UserMovePointer(30, 30);
  sim_.UserButton(MouseButton::kRight, true);
  EXPECT_TRUE(sim_.IsButtonDown(MouseButton::kRight));
  EXPECT_EQ(content->mouse.back().kind, SimMouseEvent::Kind::kDown);
  EXPECT_EQ(content->mouse.back().windowPoint, (Point{30, 30}));
  sim_.UserButton(MouseButton::kRight, false);
  EXPECT_EQ(sim_.InjectedInput().size(), 5u);
  const SimInputRecord& first = sim_.InjectedInput()[1];
  EXPECT_EQ(first.kind, SimInputRecord::Kind::kButton);
  EXPECT_EQ(first.button, MouseButton::kRight);
  EXPECT_TRUE(first.down);
  EXPECT_EQ(first.point, (Point{5, 5}));
}

TEST_F(SimDesktopTest, KeysGoToTheForegroundWindowWithTheControlState) {
  auto a = std::make_shared<RecordingContent>(kRed);
  auto b = std::make_shared<RecordingContent>(kBlue);
  const WindowHandle wa = Add({0, 0, 50, 50}, a);
  Add({60, 0, 110, 50}, b);
  sim_.SendKey(Key::kControl, true);
  sim_.SendKey(Key::kDigit0, true);
  sim_.SetForegroundWindow(wa);
  sim_.SendKey(Key::kDigit0, false);
  sim_.SendKey(Key::kControl, false);
  ASSERT_EQ(b->keys.size(), 2u);
  EXPECT_EQ(b->keys[1].key, kKeyDigit0);
  EXPECT_TRUE(b->keys[1].controlDown);
  ASSERT_EQ(a->keys.size(), 2u);
  EXPECT_FALSE(a->keys[0].down);
  EXPECT_TRUE(a->keys[0].controlDown);
  EXPECT_FALSE(a->keys[1].controlDown);
  EXPECT_FALSE(sim_.IsKeyDown(kKeyControl));
}

TEST_F(SimDesktopTest, ClosingTheWindowUnderAPressReleasesTheMouse) {
  auto content = std::make_shared<RecordingContent>(kRed);
  const WindowHandle w = Add({0, 0, 50, 50}, content);
  sim_.MovePointer(10, 10);
  sim_.SendButton(MouseButton::kLeft, true);
  sim_.RemoveWindow(w);
  EXPECT_EQ(sim_.MouseCaptureWindow(), kNoWindow);
  sim_.MovePointer(20, 20);
  sim_.SendButton(MouseButton::kLeft, false);
  EXPECT_EQ(Captured(sim_, 10, 10), kWallpaper);
}

TEST_F(SimDesktopTest, ShellSoundAndExecutableAreRecorded) {
  EXPECT_TRUE(sim_.OpenUrl("https://example.org/game"));
  EXPECT_FALSE(sim_.OpenUrl(""));
  EXPECT_EQ(sim_.OpenedUrls(), (std::vector<std::string>{"https://example.org/game"}));
  EXPECT_TRUE(sim_.PlayWavAsync("/opt/Tamsel.wav"));
  sim_.SetSoundsPlay(false);
  EXPECT_FALSE(sim_.PlayWavAsync("/opt/other.wav"));
  EXPECT_EQ(sim_.PlayedSounds().size(), 2u);
  EXPECT_EQ(sim_.ExecutablePath(), "");
  sim_.SetExecutablePath("/opt/morvane/morvane");
  EXPECT_EQ(sim_.ExecutablePath(), "/opt/morvane/morvane");
}

}  // namespace
}  // namespace morvane
