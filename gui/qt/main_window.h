// The main window of the Linux front-end: a Qt window around CPlayerDlg. It owns the dialog's
// logic, implements the two views the logic talks to (PlayerView: timers, tray, layout, the modal
// windows; SkinDialogView: repainting, button states and pictures) and forwards every event to
// it: menu and button commands by id, timer expiries, minimising, the tray icon, closing.
//
// Its client area is the skin (227 x 328 at start) below a menu bar; the buttons and the board
// display are children of the skin surface, so that their rectangles are client coordinates.
#pragma once

#include <QWidget>
#include <array>
#include <cstdint>
#include <map>
#include <memory>

#include "app/launch_options.h"
#include "app/player_dlg.h"
#include "app/player_view.h"
#include "morvane_version.h"
#include "ui/skin_dialog.h"

class QMenu;
class QMenuBar;
class QSystemTrayIcon;
class QTimer;

namespace morvane {

class BitmapButtonWidget;
class BoardDisplayWidget;
class SkinSurface;

inline constexpr const char* kMainWindowCaption = MORVANE_CAPTION;

class MainWindow : public QWidget, public PlayerView, public SkinDialogView {
  Q_OBJECT

 public:
  MainWindow();
  ~MainWindow() override;

  // The dialog initialisation: the skin and its buttons set up, then CPlayerDlg's own part with
  // the screen's resolution (`dpiSum`: logical pixels per inch, horizontally plus vertically).
  void InitDialog(int32_t dpiSum);
  // InitDialog with the resolution of the screen the window is on.
  void InitDialog();

  CPlayerDlg& Dialog() { return *dlg_; }
  QMenuBar* MenuBar() const { return menuBar_; }
  QWidget* Surface() const;
  BitmapButtonWidget* ButtonWidget(int32_t buttonId) const;
  BoardDisplayWidget* BoardWidget() const { return board_; }
  QSystemTrayIcon* TrayIcon() const { return tray_; }
  QMenu* TrayMenu() const { return trayMenu_; }
  // Whether timer `id` of the dialog is armed, and its interval.
  bool TimerArmed(uint32_t id) const;
  int TimerInterval(uint32_t id) const;

  // PlayerView.
  void ArmTimer(uint32_t id, uint32_t intervalMs) override;
  void KillTimer(uint32_t id) override;
  WindowHandle DialogWindow() override;
  WindowHandle ButtonWindow(int32_t buttonId) override;
  void HideToTray() override;
  Rect WindowRect() override;
  Rect ButtonRect(int32_t buttonId) override;
  void MoveButton(int32_t buttonId, const Rect& rect) override;
  void ResizeWindow(int32_t width, int32_t height) override;
  void ShowBoardDisplay(bool shown) override;
  void SetButtonCaption(int32_t buttonId, const std::string& caption) override;
  void SetTopmost(bool topmost, bool makeForeground) override;
  bool RunOptionsDialog() override;
  void RunAboutBox() override;
  void RestoreFromTray(bool makeForeground) override;
  void RemoveTrayIcon() override;
  void RunBugReportWindow(const std::string& reportFolder) override;
  void PlaceBoardDisplay(const Rect& rect) override;
  void CloseDialog() override;

  // SkinDialogView.
  void InvalidateRect(const Rect& box, bool eraseBackground) override;
  void UpdateAndInvalidateAll() override;
  void EnableButton(int32_t buttonId, bool enabled) override;
  void ShowBitmapSet(int32_t buttonId, const ButtonBitmapSet& set) override;

 signals:
  // The dialog has closed: the application ends.
  void Closed();

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void BuildMenuBar();
  void BuildTrayIcon();
  void Command(uint32_t id);
  void BringToFront();

  // Declared before the dialog, so that they outlive it: its destructor kills its timers.
  std::map<uint32_t, QTimer*> timers_;
  std::unique_ptr<CPlayerDlg> dlg_;

  QMenuBar* menuBar_ = nullptr;
  SkinSurface* surface_ = nullptr;
  BoardDisplayWidget* board_ = nullptr;
  // AutoPlay, Show Hint, Play Hint, Collapse.
  std::array<BitmapButtonWidget*, 4> buttons_{};
  QSystemTrayIcon* tray_ = nullptr;
  QMenu* trayMenu_ = nullptr;

  bool closing_ = false;
  bool inCloseEvent_ = false;
  bool foregroundOnShow_ = false;
};

}  // namespace morvane
