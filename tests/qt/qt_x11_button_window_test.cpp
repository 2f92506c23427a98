// The Linux window on a real X11 display (Xvfb, QT_QPA_PLATFORM=xcb) with the X11 backend: the
// window the backend names under the pointer over the AutoPlay button is the button's own window,
// which is what the activity watch of auto-play compares (holding AutoPlay never stops auto-play).
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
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

  // The centre of a button on the screen.
  static Point ScreenCentre(const BitmapButtonWidget& button) {
    const QPoint centre = button.mapToGlobal(QPoint(button.width() / 2, button.height() / 2));
    return {centre.x(), centre.y()};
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
  BitmapButtonWidget* autoPlay = window.ButtonWidget(kAutoPlayButton);
  ASSERT_NE(autoPlay, nullptr);
  const Point onAutoPlay = ScreenCentre(*autoPlay);
  ProcessEventsFor(5000, [&] {
    return Port().WindowFromPoint(onAutoPlay) != kNoWindow &&
           Port().WindowFromPoint(onAutoPlay) != dialog;
  });

  const WindowHandle buttonWindow = window.ButtonWindow(kAutoPlayButton);
  ASSERT_NE(buttonWindow, kNoWindow);
  ASSERT_NE(buttonWindow, dialog);
  EXPECT_EQ(Port().WindowFromPoint(onAutoPlay), buttonWindow);
  // Every button is a window of its own; the skin around them is the main window's.
  for (const int32_t id : {kShowHintButton, kPlayHintButton, kCollapseButton}) {
    const WindowHandle other = Port().WindowFromPoint(ScreenCentre(*window.ButtonWidget(id)));
    EXPECT_EQ(other, window.ButtonWindow(id)) << id;
    EXPECT_NE(other, buttonWindow) << id;
  }
  const QPoint skin = window.mapToGlobal(QPoint(3, window.height() - 3));
  EXPECT_EQ(Port().WindowFromPoint({skin.x(), skin.y()}), dialog);

  // The button's parents lead to the main window, a top-level window.
  WindowHandle top = buttonWindow;
  for (int level = 0; level < 8 && Port().ParentWindow(top) != kNoWindow; ++level) {
    top = Port().ParentWindow(top);
  }
  EXPECT_EQ(top, dialog);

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
