// The X11 backend's screen copies, injected input and pointer state on the test display.
// GoogleTest goes before the X headers, whose macros (None, Bool) would break it.
#include <gtest/gtest.h>

#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/x11/x11_platform.h"
#include "tests/x11/x11_test_desktop.h"

namespace morvane::x11 {
namespace {

using testing::TestDesktop;
using testing::WindowPlan;

uint32_t Pattern(int x, int y) {
  return (static_cast<uint32_t>(x * 3 & 0xFF) << 16) | (static_cast<uint32_t>(y * 5 & 0xFF) << 8) |
         static_cast<uint32_t>((x ^ y) & 0xFF);
}

X11Options Options(bool sharedMemory) {
  X11Options options;
  options.allowSharedMemory = sharedMemory;
  options.settleTimeoutMs = 2000;  // a window manager on a busy machine may take its time
  return options;
}

class X11CaptureTest : public ::testing::TestWithParam<bool> {
 protected:
  TestDesktop desktop_;
  X11Platform port_{Options(GetParam())};
};

TEST_P(X11CaptureTest, CopiesTheScreenPixelExactAndBlackOutsideIt) {
  int opcode = 0;
  int event = 0;
  int error = 0;
  const bool serverShares =
      XQueryExtension(desktop_.display(), "MIT-SHM", &opcode, &event, &error) != 0;
  EXPECT_EQ(port_.CapturesWithSharedMemory(), GetParam() && serverShares);
  const Window window = desktop_.Create(WindowPlan().At(0, 0).Sized(200, 150).Painted(Pattern));
  const Rect client = desktop_.ClientOnScreen(window);
  const int left = client.left;
  const int top = client.top;

  struct Case {
    int32_t x, y, width, height;  // relative to the window's client area
  };
  const Case cases[] = {
      {0, 0, 200, 150},    // the whole window
      {17, 23, 1, 1},      // one pixel
      {150, 100, 50, 50},  // its bottom right corner
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y << " " << c.width << "x" << c.height);
    const int32_t stride = c.width * 4 + 12;  // rows with padding: the stride is honoured
    std::vector<uint8_t> pixels(static_cast<size_t>(stride) * c.height, 0xEE);
    ASSERT_TRUE(
        port_.CaptureScreen(left + c.x, top + c.y, c.width, c.height, pixels.data(), stride));
    int wrong = 0;
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        const uint8_t* pixel = pixels.data() + y * stride + x * 4;
        if (TestDesktop::Rgb(pixel) != Pattern(c.x + x, c.y + y) || pixel[3] != 0) ++wrong;
      }
      EXPECT_EQ(pixels[y * stride + c.width * 4], 0xEE) << "nothing written past the row";
    }
    EXPECT_EQ(wrong, 0);
  }

  // A block that hangs over the screen's top left corner: black outside, the picture inside.
  if (left == 0 && top == 0) {
    std::vector<uint8_t> pixels(20 * 10 * 4, 0xEE);
    ASSERT_TRUE(port_.CaptureScreen(-5, -3, 20, 10, pixels.data(), 20 * 4));
    for (int y = 0; y < 10; ++y) {
      for (int x = 0; x < 20; ++x) {
        const uint8_t* pixel = pixels.data() + (y * 20 + x) * 4;
        const bool outside = x < 5 || y < 3;
        EXPECT_EQ(TestDesktop::Rgb(pixel), outside ? 0u : Pattern(x - 5, y - 3)) << x << "," << y;
      }
    }
  }
}

TEST_P(X11CaptureTest, BlocksOffTheScreenAndBadBuffersAreHandled) {
  const Size screen = port_.ScreenSize();
  std::vector<uint8_t> pixels(8 * 8 * 4, 0xEE);
  ASSERT_TRUE(port_.CaptureScreen(screen.width + 10, 5, 8, 8, pixels.data(), 32));
  EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0), static_cast<long>(pixels.size()));
  // The bottom right corner: one pixel inside, the rest black.
  std::fill(pixels.begin(), pixels.end(), 0xEE);
  ASSERT_TRUE(port_.CaptureScreen(screen.width - 1, screen.height - 1, 8, 8, pixels.data(), 32));
  EXPECT_EQ(std::count(pixels.begin() + 4, pixels.end(), 0), static_cast<long>(pixels.size()) - 4);

  EXPECT_FALSE(port_.CaptureScreen(0, 0, 8, 8, nullptr, 32));
  EXPECT_FALSE(port_.CaptureScreen(0, 0, 8, 8, pixels.data(), 31)) << "stride below a row";
  EXPECT_FALSE(port_.CaptureScreen(0, 0, 0, 8, pixels.data(), 32));
  EXPECT_FALSE(port_.CaptureScreen(0, 0, 8, -1, pixels.data(), 32));
}

INSTANTIATE_TEST_SUITE_P(SharedMemoryAndPlain, X11CaptureTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Shm" : "GetImage"; });

class X11InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = desktop_.Create(WindowPlan().At(100, 100).Sized(400, 300));
    const Rect client = desktop_.ClientOnScreen(window_);
    left_ = client.left;
    top_ = client.top;
    unsigned char map[32];
    mapping_.assign(map, map + XGetPointerMapping(desktop_.display(), map, sizeof map));
    ASSERT_GE(mapping_.size(), 3u);
    ASSERT_TRUE(port_.SetForegroundWindow(window_));
    desktop_.TakeEvents(window_);
  }
  void TearDown() override {
    // Leave no button down and the usual mapping for the next test.
    for (MouseButton b : {MouseButton::kLeft, MouseButton::kMiddle, MouseButton::kRight}) {
      port_.SendButton(b, false);
    }
    XSetPointerMapping(desktop_.display(), mapping_.data(), static_cast<int>(mapping_.size()));
    XSync(desktop_.display(), False);
  }

  // Waits until `count` events of `type` reached the window and takes them; events of other
  // types stay for later calls.
  std::vector<XEvent> Await(int type, size_t count) {
    auto matching = [&] {
      return static_cast<size_t>(std::count_if(heard_.begin(), heard_.end(),
                                               [&](const XEvent& e) { return e.type == type; }));
    };
    desktop_.WaitFor([&] {
      for (const XEvent& event : desktop_.TakeEvents(window_)) heard_.push_back(event);
      return matching() >= count;
    });
    std::vector<XEvent> taken;
    std::vector<XEvent> rest;
    for (const XEvent& event : heard_) (event.type == type ? taken : rest).push_back(event);
    heard_ = std::move(rest);
    return taken;
  }

  TestDesktop desktop_;
  X11Platform port_{Options(true)};
  Window window_ = 0;
  std::vector<XEvent> heard_;
  std::vector<unsigned char> mapping_;
  int left_ = 0;
  int top_ = 0;
};

TEST_F(X11InputTest, PointerLandsExactlyWhereSent) {
  const Size screen = port_.ScreenSize();
  const Point points[] = {{0, 0},
                          {screen.width - 1, screen.height - 1},
                          {left_, top_},
                          {left_ + 399, top_ + 299},
                          {left_ + 123, top_ + 45}};
  for (const Point& p : points) {
    port_.MovePointer(p.x, p.y);
    EXPECT_EQ(port_.CursorPosition(), p);
  }
  // The last move was inside the window, which heard it at its own coordinates.
  const std::vector<XEvent> moves = Await(MotionNotify, 1);
  ASSERT_FALSE(moves.empty());
  EXPECT_EQ(moves.back().xmotion.x, 123);
  EXPECT_EQ(moves.back().xmotion.y, 45);
  EXPECT_EQ(moves.back().xmotion.x_root, left_ + 123);
}

// The cursor placed directly (XWarpPointer, no injected event) lands where asked.
TEST_F(X11InputTest, TheCursorIsPlacedDirectlyWhereAsked) {
  const Size screen = port_.ScreenSize();
  for (const Point p : {Point{0, 0}, Point{screen.width - 1, screen.height - 1},
                        Point{left_ + 77, top_ + 66}, Point{left_ + 77, top_ + 41}}) {
    port_.MovePointer(left_ + 5, top_ + 5);
    port_.PlaceCursor(p.x, p.y);
    EXPECT_EQ(port_.CursorPosition(), p) << p.x << "," << p.y;
  }
}

TEST_F(X11InputTest, ButtonsArriveAtThePointerAndShowAsHeld) {
  struct Case {
    MouseButton button;
    unsigned int xButton;
  };
  const Case cases[] = {
      {MouseButton::kLeft, 1}, {MouseButton::kMiddle, 2}, {MouseButton::kRight, 3}};
  port_.MovePointer(left_ + 40, top_ + 30);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xButton);
    port_.SendButton(c.button, true);
    const std::vector<XEvent> presses = Await(ButtonPress, 1);
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0].xbutton.button, c.xButton);
    EXPECT_EQ(presses[0].xbutton.x, 40);
    EXPECT_EQ(presses[0].xbutton.y, 30);
    EXPECT_TRUE(port_.IsButtonDown(c.button));
    port_.SendButton(c.button, false);
    EXPECT_EQ(Await(ButtonRelease, 1).size(), 1u);
    EXPECT_FALSE(port_.IsButtonDown(c.button));
  }
}

TEST_F(X11InputTest, SwappedButtonsAreSeenAndPhysicalButtonsStayPhysical) {
  EXPECT_FALSE(port_.ButtonsSwapped());
  std::vector<unsigned char> swapped = mapping_;
  std::swap(swapped[0], swapped[2]);
  ASSERT_EQ(
      XSetPointerMapping(desktop_.display(), swapped.data(), static_cast<int>(swapped.size())),
      MappingSuccess);
  XSync(desktop_.display(), False);
  EXPECT_TRUE(port_.ButtonsSwapped());

  port_.MovePointer(left_ + 10, top_ + 10);
  port_.SendButton(MouseButton::kLeft, true);
  const std::vector<XEvent> presses = Await(ButtonPress, 1);
  ASSERT_EQ(presses.size(), 1u);
  EXPECT_EQ(presses[0].xbutton.button, 3u) << "the physical left button is now the right one";
  EXPECT_TRUE(port_.IsButtonDown(MouseButton::kLeft));
  EXPECT_FALSE(port_.IsButtonDown(MouseButton::kRight));
  port_.SendButton(MouseButton::kLeft, false);
  EXPECT_FALSE(port_.IsButtonDown(MouseButton::kLeft));
}

TEST_F(X11InputTest, KeysReachTheFocusedWindowAsTheirKeysyms) {
  port_.MovePointer(left_ + 10, top_ + 10);
  // A window manager may still be moving the focus after the windows of earlier tests went away:
  // hold it on the window until it stays there.
  ASSERT_TRUE(desktop_.WaitFor([&] {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(desktop_.display(), &focus, &revert);
    if (focus == window_) return true;
    XSetInputFocus(desktop_.display(), window_, RevertToParent, CurrentTime);
    return false;
  }));
  const Key keys[] = {Key::kControl, Key::kDigit0, Key::kMinus};
  const KeySym expected[] = {XK_Control_L, XK_0, XK_minus};
  for (const Key key : keys) {
    port_.SendKey(key, true);
    port_.SendKey(key, false);
  }
  const std::vector<XEvent> presses = Await(KeyPress, 3);
  ASSERT_EQ(presses.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    XKeyEvent event = presses[i].xkey;
    EXPECT_EQ(XLookupKeysym(&event, 0), expected[i]) << i;
  }
  EXPECT_EQ(Await(KeyRelease, 3).size(), 3u);

  // The chord: '0' goes with Control held.
  port_.SendKey(Key::kControl, true);
  port_.SendKey(Key::kDigit0, true);
  port_.SendKey(Key::kDigit0, false);
  port_.SendKey(Key::kControl, false);
  const std::vector<XEvent> chord = Await(KeyPress, 2);
  ASSERT_EQ(chord.size(), 2u);
  EXPECT_NE(chord[1].xkey.state & ControlMask, 0u);
}

}  // namespace
}  // namespace morvane::x11
