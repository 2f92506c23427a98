#include "gui/qt/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "app/command_ids.h"
#include "app/dialog_layout.h"
#include "gui/qt/about_box.h"
#include "gui/qt/bitmap_button_widget.h"
#include "gui/qt/board_display_widget.h"
#include "gui/qt/bug_report_window.h"
#include "gui/qt/options_dialog.h"
#include "gui/qt/qt_icons.h"
#include "gui/qt/skin_surface.h"
#include "settings/app_settings.h"
#include "settings/config.h"

namespace morvane {
namespace {

// The board display control before the start-up layout: its place in the window's template,
// converted from dialog units to pixels.
const QRect kBoardDisplayPlace(8, 11, 212, 177);

QRect ToQRect(const Rect& r) {
  return QRect(r.left, r.top, std::max(0, r.Width()), std::max(0, r.Height()));
}

Rect ToRect(const QRect& r) {
  return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
}

}  // namespace

MainWindow::MainWindow()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint) {
  dlg_ = std::make_unique<CPlayerDlg>(*this, this);
  setWindowTitle(QString::fromLatin1(kMainWindowCaption));
  setWindowIcon(AppIcon(kMainIconId));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  BuildMenuBar();
  layout->setMenuBar(menuBar_);

  surface_ = new SkinSurface(*dlg_, this);
  const Bitmap& skin = dlg_->Skin();
  surface_->setFixedSize(std::max(1, skin.Width()), std::max(1, skin.Height()));
  layout->addWidget(surface_);

  board_ = new BoardDisplayWidget(dlg_->Display(), surface_);
  board_->setGeometry(kBoardDisplayPlace);

  for (std::size_t i = 0; i < kMainWindowButtons.size(); ++i) {
    const int32_t id = kMainWindowButtons[i];
    auto* button = new BitmapButtonWidget(
        *dlg_, id, id == kShowHintButton,
        [this](int32_t controlId) { Command(static_cast<uint32_t>(controlId)); }, surface_);
    const Point place = ButtonPlace(id);
    button->move(place.x, place.y);
    // A window of its own, as a native button is: the activity watch asks which window lies
    // under the pointer.
    button->setAttribute(Qt::WA_NativeWindow);
    buttons_[i] = button;
  }
  SetButtonCaption(kAutoPlayButton, "AutoPlay");
  SetButtonCaption(kShowHintButton, "Show Hint");
  SetButtonCaption(kPlayHintButton, "Play Hint");
  SetButtonCaption(kCollapseButton, "Collapse");

  BuildTrayIcon();
}

MainWindow::~MainWindow() {
  // The widgets that paint the dialog's parts go first, while those parts still exist; then the
  // dialog, whose destructor still kills its timers through this window.
  dlg_->SetView(nullptr);
  delete surface_;
  surface_ = nullptr;
  board_ = nullptr;
  buttons_.fill(nullptr);
  dlg_.reset();
  for (auto& [id, timer] : timers_) timer->stop();
}

void MainWindow::BuildMenuBar() {
  menuBar_ = new QMenuBar(this);
  // The menu bar belongs to the window, also where the desktop would take menu bars elsewhere.
  menuBar_->setNativeMenuBar(false);
  const auto add = [this](QMenu* menu, const char* text, uint32_t id) {
    QAction* action = menu->addAction(QString::fromLatin1(text));
    action->setData(id);
    connect(action, &QAction::triggered, this, [this, id] { Command(id); });
  };
  QMenu* options = menuBar_->addMenu(QStringLiteral("Options"));
  add(options, "Program options", cmd::kProgramOptions);
  options->addSeparator();
  add(options, "Request a feature", cmd::kRequestFeature);
  QMenu* rooms = menuBar_->addMenu(QStringLiteral("Rooms"));
  add(rooms, "Quelvo", cmd::kRoomQuelvo);
  QMenu* help = menuBar_->addMenu(QStringLiteral("Help"));
  add(help, "About Morvane", cmd::kAbout);
  help->addSeparator();
  add(help, "Website", cmd::kWebsite);
  add(help, "Instructions", cmd::kInstructions);
  help->addSeparator();
  add(help, "&Submit a bug report", cmd::kSubmitBugReport);
}

void MainWindow::BuildTrayIcon() {
  trayMenu_ = new QMenu(this);
  const auto add = [this](const char* text, uint32_t id) {
    QAction* action = trayMenu_->addAction(QString::fromLatin1(text));
    action->setData(id);
    connect(action, &QAction::triggered, this, [this, id] { Command(id); });
  };
  add("Restore", cmd::kTrayRestore);
  trayMenu_->addSeparator();
  add("Options", cmd::kTrayOptions);
  trayMenu_->addSeparator();
  add("Exit", cmd::kAppExit);

  tray_ = new QSystemTrayIcon(AppIcon(kMainIconId), this);
  tray_->setToolTip(QStringLiteral("Morvane"));
  tray_->setContextMenu(trayMenu_);
  connect(tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason why) {
    if (why == QSystemTrayIcon::DoubleClick) RestoreFromTray(true);
  });
}

QWidget* MainWindow::Surface() const {
  return surface_;
}

BitmapButtonWidget* MainWindow::ButtonWidget(int32_t buttonId) const {
  for (BitmapButtonWidget* button : buttons_) {
    if (button != nullptr && button->ControlId() == buttonId) return button;
  }
  return nullptr;
}

void MainWindow::InitDialog(int32_t dpiSum) {
  // The window takes its size from the skin and the menu bar now, not at its first showing.
  layout()->activate();
  const QSize client = surface_->size();
  static_cast<CSkinDialog&>(*dlg_).OnInitDialog(Rect{0, 0, client.width(), client.height()});
  dlg_->OnSize(client.width(), client.height());
  for (BitmapButtonWidget* button : buttons_) {
    if (button != nullptr) button->Attach();
  }
  dlg_->OnInitDialog(dpiSum);
}

void MainWindow::InitDialog() {
  const QScreen* screen =
      this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
  int32_t dpiSum = 192;
  if (screen != nullptr) {
    dpiSum = static_cast<int32_t>(std::lround(screen->logicalDotsPerInchX()) +
                                  std::lround(screen->logicalDotsPerInchY()));
  }
  InitDialog(dpiSum);
}

void MainWindow::Command(uint32_t id) {
  if (dlg_ && !closing_) dlg_->OnCommand(id);
}

bool MainWindow::TimerArmed(uint32_t id) const {
  const auto found = timers_.find(id);
  return found != timers_.end() && found->second->isActive();
}

int MainWindow::TimerInterval(uint32_t id) const {
  const auto found = timers_.find(id);
  return found != timers_.end() && found->second->isActive() ? found->second->interval() : -1;
}

// --- PlayerView -------------------------------------------------------------------------------

void MainWindow::ArmTimer(uint32_t id, uint32_t intervalMs) {
  QTimer*& timer = timers_[id];
  if (timer == nullptr) {
    // Timers are stopped, never deleted, while the window lives: a handler may kill the timer
    // that is calling it.
    timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [this, id] {
      if (dlg_) dlg_->OnTimer(id);
    });
  }
  timer->start(static_cast<int>(std::min<uint32_t>(intervalMs, 0x7FFFFFFF)));
}

void MainWindow::KillTimer(uint32_t id) {
  const auto found = timers_.find(id);
  if (found != timers_.end()) found->second->stop();
}

WindowHandle MainWindow::DialogWindow() {
  return static_cast<WindowHandle>(winId());
}

WindowHandle MainWindow::ButtonWindow(int32_t buttonId) {
  BitmapButtonWidget* button = ButtonWidget(buttonId);
  return button != nullptr ? static_cast<WindowHandle>(button->winId()) : kNoWindow;
}

void MainWindow::HideToTray() {
  if (QSystemTrayIcon::isSystemTrayAvailable()) {
    hide();
    tray_->show();
    return;
  }
  // No tray to come back from: the window stays minimised on the task bar instead.
  if (!isMinimized()) showMinimized();
}

Rect MainWindow::WindowRect() {
  layout()->activate();
  return ToRect(frameGeometry());
}

Rect MainWindow::ButtonRect(int32_t buttonId) {
  BitmapButtonWidget* button = ButtonWidget(buttonId);
  return button != nullptr ? ToRect(button->geometry()) : Rect{};
}

void MainWindow::MoveButton(int32_t buttonId, const Rect& rect) {
  if (BitmapButtonWidget* button = ButtonWidget(buttonId)) {
    button->setFixedSize(std::max(0, rect.Width()), std::max(0, rect.Height()));
    button->move(rect.left, rect.top);
    button->update();
  }
}

void MainWindow::ResizeWindow(int32_t width, int32_t height) {
  // The client area takes whatever the frame and the menu bar leave of the new outer size.
  const QRect frame = frameGeometry();
  const QSize client = surface_->size();
  const int newWidth = std::max(1, client.width() + width - frame.width());
  const int newHeight = std::max(1, client.height() + height - frame.height());
  surface_->setFixedSize(newWidth, newHeight);
  layout()->activate();
  dlg_->OnSize(newWidth, newHeight);
  surface_->update();
}

void MainWindow::ShowBoardDisplay(bool shown) {
  board_->setVisible(shown);
}

void MainWindow::SetButtonCaption(int32_t buttonId, const std::string& caption) {
  if (BitmapButtonWidget* button = ButtonWidget(buttonId)) {
    button->setText(QString::fromStdString(caption));
  }
}

void MainWindow::SetTopmost(bool topmost, bool makeForeground) {
  const bool current = windowFlags().testFlag(Qt::WindowStaysOnTopHint);
  if (current != topmost) {
    if (QWindow* window = windowHandle()) {
      // The native window keeps its identity (the screen reader knows it by its handle); only
      // its stacking hint changes.
      window->setFlag(Qt::WindowStaysOnTopHint, topmost);
      overrideWindowFlags(window->flags());
    } else {
      setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
    }
  }
  if (makeForeground) {
    if (isVisible()) {
      BringToFront();
    } else {
      foregroundOnShow_ = true;
    }
  }
}

void MainWindow::BringToFront() {
  raise();
  activateWindow();
}

bool MainWindow::RunOptionsDialog() {
  OptionsDialog dialog(ProgramSettings(), CConfig(), this);
  return dialog.exec() == QDialog::Accepted;
}

void MainWindow::RunAboutBox() {
  AboutBox box(this);
  box.exec();
}

void MainWindow::RestoreFromTray(bool makeForeground) {
  showNormal();
  tray_->hide();
  if (makeForeground) BringToFront();
}

void MainWindow::RemoveTrayIcon() {
  tray_->hide();
}

void MainWindow::RunBugReportWindow(const std::string& reportFolder) {
  BugReportWindow window(reportFolder, this);
  window.exec();
}

void MainWindow::PlaceBoardDisplay(const Rect& rect) {
  board_->setGeometry(ToQRect(rect));
}

void MainWindow::CloseDialog() {
  if (closing_) return;
  closing_ = true;
  if (!inCloseEvent_) close();
}

// --- SkinDialogView ---------------------------------------------------------------------------

void MainWindow::InvalidateRect(const Rect& box, bool /*eraseBackground*/) {
  // The skin covers the whole surface, so there is no background to erase.
  surface_->update(ToQRect(box));
}

void MainWindow::UpdateAndInvalidateAll() {
  surface_->update();
  board_->update();
  for (BitmapButtonWidget* button : buttons_) button->update();
}

void MainWindow::EnableButton(int32_t buttonId, bool enabled) {
  // A disabled button cannot be pointed at: it shows its disabled picture, not the hot one it may
  // have had (the default button starts hot).
  if (CBitmapBtn* logic = dlg_->Button(buttonId); logic != nullptr && !enabled) {
    logic->SetHot(false);
  }
  if (BitmapButtonWidget* button = ButtonWidget(buttonId)) {
    button->setEnabled(enabled);
    button->update();
  }
}

void MainWindow::ShowBitmapSet(int32_t buttonId, const ButtonBitmapSet& /*set*/) {
  if (BitmapButtonWidget* button = ButtonWidget(buttonId)) button->PictureSetChanged();
}

// --- Events -----------------------------------------------------------------------------------

void MainWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowStateChange) {
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    const bool wasMinimized = change->oldState().testFlag(Qt::WindowMinimized);
    if (isMinimized() && !wasMinimized && dlg_ && !closing_) dlg_->OnMinimize();
  }
  QWidget::changeEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!closing_ && dlg_) {
    inCloseEvent_ = true;
    dlg_->OnClose();
    inCloseEvent_ = false;
  }
  closing_ = true;
  tray_->hide();
  event->accept();
  emit Closed();
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  // Show Hint is the default button: Enter presses it while it is enabled.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      dlg_->IsButtonEnabled(kShowHintButton)) {
    Command(cmd::kShowHint);
    return;
  }
  QWidget::keyPressEvent(event);
}

void MainWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (foregroundOnShow_) {
    foregroundOnShow_ = false;
    BringToFront();
  }
}

}  // namespace morvane
