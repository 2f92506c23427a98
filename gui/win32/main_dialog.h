// The main window of Morvane.exe: dialog template 102 run modally, owning the main dialog's
// logic (CPlayerDlg) and serving as its window (PlayerView, SkinDialogView). It forwards timers,
// commands, the minimise command, the tray icon's messages and closing to the logic, paints the
// skin, the bitmap buttons and the board display through GDI canvases, and runs the options
// dialog, the About box and the bug report window when the logic asks.
#pragma once

#include <memory>
#include <string>

#include "app/launch_options.h"
#include "app/player_dlg.h"
#include "app/player_view.h"
#include "gui/win32/board_display_window.h"
#include "gui/win32/tray_icon.h"
#include "gui/win32/win32_api.h"
#include "ui/skin_dialog.h"

namespace morvane {

class MainDialog final : public PlayerView, public SkinDialogView {
 public:
  // The platform backend must be installed before: the logic's screen reader and engine use it.
  MainDialog(HINSTANCE instance, LaunchOptions options);
  ~MainDialog() override;
  MainDialog(const MainDialog&) = delete;
  MainDialog& operator=(const MainDialog&) = delete;

  // Creates the dialog and runs it until it closes. False when it could not be created.
  bool Run();

  CPlayerDlg& Logic() { return *logic_; }
  HWND Window() const { return window_; }

  // PlayerView
  void ArmTimer(uint32_t id, uint32_t intervalMs) override;
  void KillTimer(uint32_t id) override;
  WindowHandle DialogWindow() override { return FromHwnd(window_); }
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

  // SkinDialogView
  void InvalidateRect(const Rect& box, bool eraseBackground) override;
  void UpdateAndInvalidateAll() override;
  void EnableButton(int32_t buttonId, bool enabled) override;
  void ShowBitmapSet(int32_t buttonId, const ButtonBitmapSet& set) override;

 private:
  static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void OnInitDialog();
  // Puts the window beside the browser windows, on their monitor, clear of the game.
  void PlaceBesideBrowsers();
  void FitTemplateLayout();
  void OnPaint();
  void OnTrayMessage(WPARAM iconId, LPARAM mouseMessage);
  void ShowTrayMenu();
  HWND Control(int32_t id) const { return GetDlgItem(window_, id); }

  HINSTANCE instance_;
  LaunchOptions options_;
  HWND window_ = nullptr;
  HICON bigIcon_ = nullptr;
  HICON smallIcon_ = nullptr;
  TrayIcon tray_;
  BoardDisplayWindow boardDisplay_;
  std::unique_ptr<CPlayerDlg> logic_;
};

}  // namespace morvane
