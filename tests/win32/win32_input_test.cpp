// Injected input of the Win32 backend: absolute moves land on the pixel asked for, clicks reach
// the window under the pointer at that client point, and the Ctrl+0 chord arrives in order.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/win32/win32_platform.h"
#include "test_window.h"

namespace morvane {
namespace {

using win32test::PumpFor;
using win32test::PumpUntil;
using win32test::TestWindow;
using win32test::TestWindowDesc;

TEST(Win32InputTest, PointerMovesLandOnEveryPixelOfARowAndAColumn) {
  win32::Win32Platform platform;
  const Size screen = platform.ScreenSize();
  ASSERT_GT(screen.width, 1);
  int misses = 0;
  for (int32_t x = 0; x < screen.width; ++x) {
    platform.MovePointer(x, 7);
    const Point at = platform.CursorPosition();
    if (at != Point{x, 7} && ++misses < 5) ADD_FAILURE() << x << " -> " << at.x << "," << at.y;
  }
  for (int32_t y = 0; y < screen.height; ++y) {
    platform.MovePointer(screen.width - 1, y);
    const Point at = platform.CursorPosition();
    if (at != Point{screen.width - 1, y} && ++misses < 10) {
      ADD_FAILURE() << y << " -> " << at.x << "," << at.y;
    }
  }
  EXPECT_EQ(misses, 0);
  // Points off the screen stop at the edge of the desktop (all monitors: one left of the primary
  // may hold x -40).
  const int32_t left = ::GetSystemMetrics(SM_XVIRTUALSCREEN);
  const int32_t bottom =
      ::GetSystemMetrics(SM_YVIRTUALSCREEN) + ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
  platform.MovePointer(-40, bottom + 40);
  EXPECT_EQ(platform.CursorPosition(), (Point{std::max(-40, left), bottom - 1}));
}

// The cursor placed directly (SetCursorPos) lands on the pixel asked for, as a move does.
TEST(Win32InputTest, TheCursorIsPlacedDirectlyOnThePixelAskedFor) {
  win32::Win32Platform platform;
  const Size screen = platform.ScreenSize();
  for (const Point p :
       {Point{0, 0}, Point{screen.width - 1, screen.height - 1}, Point{321, 123}, Point{322, 98}}) {
    platform.MovePointer(5, 5);
    platform.PlaceCursor(p.x, p.y);
    EXPECT_EQ(platform.CursorPosition(), p) << p.x << "," << p.y;
  }
}

TEST(Win32InputTest, ClicksArriveAtTheClientPointUnderThePointer) {
  win32::Win32Platform platform;
  TestWindowDesc desc;
  desc.rect = {300, 200, 651, 501};
  TestWindow window(desc);
  platform.SetForegroundWindow(window.Handle());
  PumpFor(20);
  const Point samples[] = {{0, 0}, {1, 1}, {350, 300}, {173, 91}, {349, 0}, {0, 299}, {201, 202}};
  for (const Point& client : samples) {
    window.ClearMessages();
    platform.MovePointer(300 + client.x, 200 + client.y);
    platform.SendButton(MouseButton::kLeft, true);
    platform.SendButton(MouseButton::kLeft, false);
    ASSERT_TRUE(PumpUntil([&] {
      for (const auto& m : window.Mouse()) {
        if (m.message == WM_LBUTTONUP) return true;
      }
      return false;
    })) << client.x
        << "," << client.y;
    std::vector<UINT> buttons;
    for (const auto& m : window.Mouse()) {
      if (m.message == WM_MOUSEMOVE) continue;
      buttons.push_back(m.message);
      EXPECT_EQ(m.client, client) << "message " << m.message;
    }
    EXPECT_EQ(buttons, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
  }
}

TEST(Win32InputTest, ButtonsAndTheirAsynchronousState) {
  win32::Win32Platform platform;
  TestWindowDesc desc;
  desc.rect = {300, 200, 500, 400};
  TestWindow window(desc);
  platform.SetForegroundWindow(window.Handle());
  platform.MovePointer(350, 250);
  PumpFor(20);
  ASSERT_FALSE(platform.ButtonsSwapped());
  struct Case {
    MouseButton button;
    UINT down, up;
  };
  const Case cases[] = {{MouseButton::kLeft, WM_LBUTTONDOWN, WM_LBUTTONUP},
                        {MouseButton::kRight, WM_RBUTTONDOWN, WM_RBUTTONUP},
                        {MouseButton::kMiddle, WM_MBUTTONDOWN, WM_MBUTTONUP}};
  for (const Case& c : cases) {
    window.ClearMessages();
    platform.SendButton(c.button, true);
    PumpFor(20);
    EXPECT_TRUE(platform.IsButtonDown(c.button));
    for (MouseButton other : {MouseButton::kLeft, MouseButton::kRight, MouseButton::kMiddle}) {
      if (other != c.button) {
        EXPECT_FALSE(platform.IsButtonDown(other));
      }
    }
    platform.SendButton(c.button, false);
    PumpFor(20);
    EXPECT_FALSE(platform.IsButtonDown(c.button));
    std::vector<UINT> got;
    for (const auto& m : window.Mouse()) {
      if (m.message != WM_MOUSEMOVE) got.push_back(m.message);
    }
    EXPECT_EQ(got, (std::vector<UINT>{c.down, c.up}));
  }
}

// Restores the user's button setting however the test ends.
struct SwappedButtons {
  SwappedButtons() { ::SwapMouseButton(TRUE); }
  ~SwappedButtons() { ::SwapMouseButton(FALSE); }
};

TEST(Win32InputTest, WithSwappedButtonsTheStateStaysPhysical) {
  win32::Win32Platform platform;
  TestWindowDesc desc;
  desc.rect = {300, 200, 500, 400};
  TestWindow window(desc);
  platform.SetForegroundWindow(window.Handle());
  platform.MovePointer(350, 250);
  PumpFor(20);
  SwappedButtons swapped;
  ASSERT_TRUE(platform.ButtonsSwapped());
  window.ClearMessages();
  // The physical left button is the logical secondary one now.
  platform.SendButton(MouseButton::kLeft, true);
  PumpFor(20);
  EXPECT_TRUE(platform.IsButtonDown(MouseButton::kLeft));
  EXPECT_FALSE(platform.IsButtonDown(MouseButton::kRight));
  platform.SendButton(MouseButton::kLeft, false);
  PumpFor(20);
  EXPECT_FALSE(platform.IsButtonDown(MouseButton::kLeft));
  // Which message the window gets is the system's business: Windows swaps injected button
  // events (a left press arrives as WM_RBUTTONDOWN), Wine 8 delivers them unswapped.
  EXPECT_FALSE(window.Mouse().empty());
}

TEST(Win32InputTest, TheZoomResetChordArrivesInOrder) {
  win32::Win32Platform platform;
  TestWindowDesc desc;
  desc.style = WS_OVERLAPPEDWINDOW;
  desc.rect = {200, 200, 700, 600};
  TestWindow window(desc);
  ASSERT_TRUE(platform.SetForegroundWindow(window.Handle()));
  ::SetFocus(window.Hwnd());
  PumpFor(30);
  window.ClearMessages();
  platform.SendKey(Key::kControl, true);
  platform.SendKey(Key::kDigit0, true);
  platform.SendKey(Key::kDigit0, false);
  platform.SendKey(Key::kControl, false);
  ASSERT_TRUE(PumpUntil([&] { return window.Keys().size() >= 4; }));
  const auto& keys = window.Keys();
  ASSERT_EQ(keys.size(), 4u);
  EXPECT_EQ(keys[0].message, static_cast<UINT>(WM_KEYDOWN));
  EXPECT_EQ(keys[0].key, static_cast<WPARAM>(VK_CONTROL));
  EXPECT_EQ(keys[1].message, static_cast<UINT>(WM_KEYDOWN));
  EXPECT_EQ(keys[1].key, static_cast<WPARAM>('0'));
  EXPECT_TRUE(keys[1].controlDown);  // the window sees Ctrl+0
  EXPECT_EQ(keys[2].message, static_cast<UINT>(WM_KEYUP));
  EXPECT_EQ(keys[2].key, static_cast<WPARAM>('0'));
  EXPECT_TRUE(keys[2].controlDown);
  EXPECT_EQ(keys[3].message, static_cast<UINT>(WM_KEYUP));
  EXPECT_EQ(keys[3].key, static_cast<WPARAM>(VK_CONTROL));
  EXPECT_FALSE(keys[3].controlDown);
}

}  // namespace
}  // namespace morvane
