// The Linux window on a real X11 display (Xvfb, QT_QPA_PLATFORM=xcb) with the X11 backend: the
// window the backend names under the pointer over the AutoPlay button is the button's own window,
// which is what the activity watch of auto-play compares (holding AutoPlay never stops auto-play).
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <cstdlib>
#include <memory>

#include "app/command_ids.h"
#include "gui/qt/bitmap_button_widget.h"
#include "gui/qt/main_window.h"
#include "gui/qt/qt_event_platform.h"
#include "platform/port.h"
#include "platform/x11/x11_platform.h"
#include "tests/qt/qt_test_app.h"

namespace morvane {
namespace {

class QtX11ButtonWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(x11_.IsOpen()) << "no X display";
    ASSERT_EQ(QGuiApplication::platformName().toStdString(), "xcb");
  }

  // The centre of a window on the screen, as the backend places it.
  static Point ScreenCentre(WindowHandle window) {
    Rect r;
    if (!Port().GetWindowRect(window, r)) return {-1, -1};
    return r.Centre();
  }

  x11::X11Platform x11_;
  QtEventPlatform port_{x11_};
  ScopedPlatform scoped_{port_};
};

TEST_F(QtX11ButtonWindowTest, TheWindowUnderTheHeldPointerIsTheAutoPlayButtonsOwn) {
  MainWindow window;
  window.InitDialog(192);
  window.show();
  const WindowHandle dialog = window.DialogWindow();
  const WindowHandle buttonWindow = window.ButtonWindow(kAutoPlayButton);
  ASSERT_NE(buttonWindow, kNoWindow);
  ASSERT_NE(buttonWindow, dialog);
  // Shown, and placed where a window manager puts it.
  ProcessEventsFor(5000, [&] { return Port().IsWindowVisible(dialog); });
  ProcessEventsFor(500);
  const Point onAutoPlay = ScreenCentre(buttonWindow);
  const QPoint qtCentre = window.ButtonWidget(kAutoPlayButton)
                              ->mapToGlobal(QPoint(kButtonWidth / 2, kButtonHeight / 2));
  EXPECT_LE(std::abs(qtCentre.x() - onAutoPlay.x) + std::abs(qtCentre.y() - onAutoPlay.y), 2)
      << "the backend places the button where Qt shows it";
  EXPECT_EQ(Port().WindowFromPoint(onAutoPlay), buttonWindow);
  // Every button is a window of its own; the skin around them belongs to the main window (Qt may
  // give the skin a native window too, as the buttons' parent).
  const auto topLevelOf = [](WindowHandle window) {
    for (int level = 0; level < 8 && Port().ParentWindow(window) != kNoWindow; ++level) {
      window = Port().ParentWindow(window);
    }
    return window;
  };
  for (const int32_t id : {kShowHintButton, kPlayHintButton, kCollapseButton}) {
    const WindowHandle other = Port().WindowFromPoint(ScreenCentre(window.ButtonWindow(id)));
    EXPECT_EQ(other, window.ButtonWindow(id)) << id;
    EXPECT_NE(other, buttonWindow) << id;
  }
  const QPoint skin = window.mapToGlobal(QPoint(3, window.height() - 3));
  const WindowHandle underSkin = Port().WindowFromPoint({skin.x(), skin.y()});
  EXPECT_NE(underSkin, buttonWindow);
  EXPECT_EQ(topLevelOf(underSkin), dialog);

  // The button's parents lead to the main window, a top-level window.
  EXPECT_EQ(topLevelOf(buttonWindow), dialog);
  EXPECT_EQ(Port().ParentWindow(dialog), kNoWindow);

  // Held down with the real pointer: still the button's window under it.
  Port().MovePointer(onAutoPlay.x, onAutoPlay.y);
  Port().SendButton(MouseButton::kLeft, true);
  ProcessEventsFor(2000, [&] { return Port().IsButtonDown(MouseButton::kLeft); });
  ASSERT_TRUE(Port().IsButtonDown(MouseButton::kLeft));
  EXPECT_EQ(Port().CursorPosition(), onAutoPlay);
  EXPECT_EQ(Port().WindowFromPoint(Port().CursorPosition()), buttonWindow);
  Port().SendButton(MouseButton::kLeft, false);
  ProcessEventsFor(500);
}

}  // namespace
}  // namespace morvane

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
