// The main window forwards its buttons, menus, timers, minimising and closing to the dialog's
// logic, and carries out what the logic asks of it (layout, topmost, the modal windows). Checked
// through the dialog's observable state and the window's geometry, on an empty desktop.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSystemTrayIcon>
#include <fstream>

#include "app/command_ids.h"
#include "app/status_texts.h"
#include "engine/engine_state.h"
#include "engine/play_flags.h"
#include "gui/qt/bitmap_button_widget.h"
#include "gui/qt/board_display_widget.h"
#include "gui/qt/bug_report_window.h"
#include "gui/qt/main_window.h"
#include "gui/qt/options_dialog.h"
#include "gui/qt/qt_image.h"
#include "imaging/capture.h"
#include "screen/game_screen.h"
#include "settings/app_settings.h"
#include "tests/qt/qt_test_app.h"

namespace morvane {
namespace {

QAction* FindAction(const QList<QAction*>& actions, uint32_t id) {
  for (QAction* action : actions) {
    if (action->menu() != nullptr) {
      if (QAction* inner = FindAction(action->menu()->actions(), id)) return inner;
    } else if (!action->isSeparator() && action->data().toUInt() == id) {
      return action;
    }
  }
  return nullptr;
}

class MainWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApplication();
    GlobalPlayFlags().Reset();
    GlobalLocateState().Reset();
    EngineGlobals().Reset();
    ProgramSettings() = AppSettings{};
  }
  void TearDown() override { ProgramSettings() = AppSettings{}; }

  void WriteSettings(const std::string& text) {
    std::ofstream out(platform.SettingsFile());
    out << text;
  }

  // A window set up as the program starts it, at 96 pixels per inch.
  std::unique_ptr<MainWindow> StartWindow() {
    auto window = std::make_unique<MainWindow>();
    window->InitDialog(192);
    window->show();
    return window;
  }

  TempProgramPlatform platform;
  ScopedPlatform scoped{platform};
};

TEST_F(MainWindowTest, StartsWithTheSkinTheCaptionAndTheButtonsInPlace) {
  const auto window = StartWindow();
  EXPECT_EQ(window->windowTitle().toStdString(), "Morvane 3.6 - Quelvo version");
  EXPECT_EQ(window->Surface()->size(), QSize(227, 328));
  EXPECT_EQ(window->ButtonRect(kShowHintButton), (Rect{10, 233, 107, 267}));
  EXPECT_EQ(window->ButtonRect(kCollapseButton), (Rect{121, 268, 218, 302}));
  EXPECT_EQ(window->Dialog().StatusText(kGamesCell), "Games: 0");
  EXPECT_TRUE(window->TimerArmed(104));
  EXPECT_EQ(window->TimerInterval(104), 500);
  EXPECT_EQ(window->TimerInterval(108), 60000);
  // AlwaysOnTop is on by default.
  EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(MainWindowTest, HighResolutionEnlargesTheWindowAndTheBoard) {
  MainWindow window;
  window.InitDialog(240);
  const Rect frame = window.WindowRect();
  EXPECT_EQ(frame.Width(), 233);
  EXPECT_EQ(frame.Height(), 387);
  EXPECT_EQ(window.BoardWidget()->geometry(), QRect(8, 11, 220, 180));
}

TEST_F(MainWindowTest, CollapseAndExpandMoveEverythingBy232Pixels) {
  const auto window = StartWindow();
  const Rect frame = window->WindowRect();
  const Rect autoPlay = window->ButtonRect(kAutoPlayButton);
  BitmapButtonWidget* collapse = window->ButtonWidget(kCollapseButton);

  collapse->click();
  const Rect collapsed = window->WindowRect();
  EXPECT_EQ(collapsed.Height(), frame.Height() - 232);
  EXPECT_EQ(collapsed.Width(), frame.Width());
  EXPECT_EQ(window->ButtonRect(kAutoPlayButton).top, autoPlay.top - 232);
  EXPECT_FALSE(window->BoardWidget()->isVisible());
  EXPECT_FALSE(window->ButtonWidget(kShowHintButton)->isEnabled());
  EXPECT_EQ(collapse->text().toStdString(), "Expand");
  EXPECT_EQ(window->Dialog().ClientRect().bottom, 328 - 232);

  window->ButtonWidget(kCollapseButton)->click();
  EXPECT_EQ(window->WindowRect(), frame);
  EXPECT_EQ(window->ButtonRect(kAutoPlayButton), autoPlay);
  EXPECT_TRUE(window->BoardWidget()->isVisible());
  EXPECT_TRUE(window->ButtonWidget(kShowHintButton)->isEnabled());
  EXPECT_EQ(collapse->text().toStdString(), "Collapse");
}

// Whether `shown` holds, from (atX, atY), the block of `picture` from row `firstRow` on, `rows`
// rows high and as wide as the picture.
bool SameBlock(const Bitmap& shown, int32_t atX, int32_t atY, const Bitmap& picture,
               int32_t firstRow, int32_t rows) {
  if (picture.IsNull()) return false;
  for (int32_t y = 0; y < rows; ++y) {
    for (int32_t x = 0; x < picture.Width(); ++x) {
      if (shown.GetPixel(atX + x, atY + y) != picture.GetPixel(x, firstRow + y)) return false;
    }
  }
  return true;
}

// What the client area shows, buttons and board display included.
Bitmap ClientPicture(MainWindow& window) {
  return ToBitmap(window.Surface()->grab().toImage());
}

TEST_F(MainWindowTest, PaintsTheSkinAndTheButtonPicturesOfTheState) {
  const auto window = StartWindow();
  const Bitmap skin = LoadResourceBitmap(156);
  Bitmap shown = ClientPicture(*window);
  // Above the board display there is only skin; Show Hint, the default button, starts with its
  // hot picture as on Windows, the others show their normal pictures.
  EXPECT_TRUE(SameBlock(shown, 0, 0, skin, 0, 11));
  EXPECT_TRUE(window->Dialog().Button(kShowHintButton)->IsHot());
  EXPECT_TRUE(SameBlock(shown, 10, 233, LoadResourceBitmap(148), 0, kButtonHeight));
  EXPECT_TRUE(SameBlock(shown, 121, 233, LoadResourceBitmap(150), 0, kButtonHeight));
  EXPECT_TRUE(SameBlock(shown, 10, 268, LoadResourceBitmap(144), 0, kButtonHeight));

  window->ButtonWidget(kCollapseButton)->click();
  shown = ClientPicture(*window);
  // Collapsed, the skin starts 232 rows lower; Show Hint shows its disabled picture (no longer
  // the hot one) and the Collapse button reads EXPAND.
  EXPECT_TRUE(SameBlock(shown, 0, 0, skin, 232, 1));
  EXPECT_TRUE(SameBlock(shown, 10, 1, LoadResourceBitmap(163), 0, kButtonHeight));
  EXPECT_FALSE(window->Dialog().Button(kShowHintButton)->IsHot());
  EXPECT_TRUE(SameBlock(shown, 121, 36, LoadResourceBitmap(141), 0, kButtonHeight));
}

TEST_F(MainWindowTest, MonitorTimerRunsTheDialogsTick) {
  const auto window = StartWindow();
  EXPECT_EQ(window->Dialog().StatusText(kStateCell), "");
  ProcessEventsFor(3000, [&] { return !window->Dialog().StatusText(kStateCell).empty(); });
  EXPECT_EQ(window->Dialog().StatusText(kStateCell), kGameNotFoundText);
  EXPECT_TRUE(window->TimerArmed(104));  // re-armed by its handler
}

TEST_F(MainWindowTest, EveryMenuItemCarriesItsCommand) {
  const auto window = StartWindow();
  for (const uint32_t id :
       {cmd::kProgramOptions, cmd::kRequestFeature, cmd::kRoomQuelvo, cmd::kAbout, cmd::kWebsite,
        cmd::kInstructions, cmd::kSubmitBugReport}) {
    EXPECT_NE(FindAction(window->MenuBar()->actions(), id), nullptr) << id;
  }
  for (const uint32_t id : {cmd::kTrayRestore, cmd::kTrayOptions, cmd::kAppExit}) {
    EXPECT_NE(FindAction(window->TrayMenu()->actions(), id), nullptr) << id;
  }
}

TEST_F(MainWindowTest, WebMenusOpenTheirPages) {
  const auto window = StartWindow();
  FindAction(window->MenuBar()->actions(), cmd::kRoomQuelvo)->trigger();
  FindAction(window->MenuBar()->actions(), cmd::kInstructions)->trigger();
  ASSERT_EQ(platform.OpenedUrls().size(), 2u);
  EXPECT_NE(platform.OpenedUrls()[0], platform.OpenedUrls()[1]);
}

TEST_F(MainWindowTest, BugReportMenuShowsTheReportWindowAndClearsCell3) {
  const auto window = StartWindow();
  std::string title;
  std::string folder;
  WhenModalOpens([&](QWidget& dialog) {
    title = dialog.windowTitle().toStdString();
    if (auto* report = qobject_cast<BugReportWindow*>(&dialog)) {
      folder = report->FolderField()->text().toStdString();
    }
    dialog.close();
  });
  FindAction(window->MenuBar()->actions(), cmd::kSubmitBugReport)->trigger();
  EXPECT_EQ(title, "Send Bug Report");
  // The report folder lies beside the settings file.
  EXPECT_EQ(std::filesystem::path(folder).parent_path(), platform.Folder());
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_EQ(window->Dialog().StatusText(kScreenCell), " ");
}

TEST_F(MainWindowTest, OptionsOkReloadsSettingsAndLeavesTheTopmostBand) {
  const auto window = StartWindow();
  ASSERT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  const WindowHandle handle = window->DialogWindow();
  WhenModalOpens([](QWidget& dialog) {
    auto* options = qobject_cast<OptionsDialog*>(&dialog);
    ASSERT_NE(options, nullptr);
    options->AlwaysOnTopBox()->click();
    options->accept();
  });
  FindAction(window->MenuBar()->actions(), cmd::kProgramOptions)->trigger();
  EXPECT_FALSE(ProgramSettings().AlwaysOnTop);
  EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(window->isVisible());
  // Still the same window for the screen reader.
  EXPECT_EQ(window->DialogWindow(), handle);
}

TEST_F(MainWindowTest, OptionsCancelChangesNothing) {
  const auto window = StartWindow();
  WhenModalOpens([](QWidget& dialog) {
    auto* options = qobject_cast<OptionsDialog*>(&dialog);
    ASSERT_NE(options, nullptr);
    options->AlwaysOnTopBox()->click();
    options->reject();
  });
  FindAction(window->TrayMenu()->actions(), cmd::kTrayOptions)->trigger();
  EXPECT_TRUE(ProgramSettings().AlwaysOnTop);
  EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_FALSE(std::filesystem::exists(platform.SettingsFile()));
}

TEST_F(MainWindowTest, MinimizeWithoutATrayKeepsTheWindowOnTheTaskBar) {
  WriteSettings("[GENERAL]\nMinimizeToTray:=1\n");
  const auto window = StartWindow();
  ASSERT_TRUE(ProgramSettings().MinimizeToTray);
  window->showMinimized();
  EXPECT_TRUE(window->TimerArmed(103));
  ProcessEventsFor(3000, [&] { return !window->TimerArmed(103); });
  EXPECT_FALSE(window->TimerArmed(103));
  if (!QSystemTrayIcon::isSystemTrayAvailable()) {
    // Hidden with no tray icon there would be no way back.
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isMinimized());
  }
  window->RestoreFromTray(true);
  EXPECT_FALSE(window->isMinimized());
}

TEST_F(MainWindowTest, MinimizeWithoutTheTraySettingArmsNothing) {
  const auto window = StartWindow();
  window->showMinimized();
  ProcessEventsFor(50);
  EXPECT_FALSE(window->TimerArmed(103));
}

TEST_F(MainWindowTest, ExitFromTheTrayMenuClosesTheWindowOnce) {
  const auto window = StartWindow();
  int closed = 0;
  QObject::connect(window.get(), &MainWindow::Closed, [&] { ++closed; });
  FindAction(window->TrayMenu()->actions(), cmd::kAppExit)->trigger();
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(closed, 1);
  // Commands after closing reach nothing.
  FindAction(window->MenuBar()->actions(), cmd::kRoomQuelvo)->trigger();
  EXPECT_TRUE(platform.OpenedUrls().empty());
}

TEST_F(MainWindowTest, CloseBoxGoesThroughTheDialog) {
  const auto window = StartWindow();
  int closed = 0;
  QObject::connect(window.get(), &MainWindow::Closed, [&] { ++closed; });
  window->close();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(window->isVisible());
}

}  // namespace
}  // namespace morvane
