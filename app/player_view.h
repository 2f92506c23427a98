// What the main dialog's logic asks of its window. Each front-end (and the tests' doubles)
// implements it; painting, status cells, button states and bitmap sets go through the skinned
// dialog's own view (SkinDialogView).
//
// Timers go through this port, not straight to the platform: the window owns its timers (as
// SetTimer with the dialog's handle does) and, on each expiry of timer `id`, calls
// CPlayerDlg::OnTimer(id). A timer armed here repeats every `intervalMs` until it is killed;
// arming an armed id restarts it with the new interval.
#pragma once

#include <cstdint>
#include <string>

#include "platform/geometry.h"
#include "platform/window_handle.h"

namespace morvane {

class PlayerView {
 public:
  virtual ~PlayerView() = default;

  virtual void ArmTimer(uint32_t id, uint32_t intervalMs) = 0;
  virtual void KillTimer(uint32_t id) = 0;

  // The dialog's own window (the screen reader never takes it as the game window).
  virtual WindowHandle DialogWindow() = 0;
  // The window of a button control, to tell whether the cursor is over it.
  virtual WindowHandle ButtonWindow(int32_t buttonId) = 0;

  // Hides the dialog and adds the tray icon.
  virtual void HideToTray() = 0;

  // Collapse and expand, and the start-up layout: the window's rectangle (screen coordinates), a
  // button's rectangle (client coordinates), moving a button (repainted), resizing the window at
  // its place, showing or hiding the board display, and a button's caption.
  virtual Rect WindowRect() = 0;
  virtual Rect ButtonRect(int32_t buttonId) = 0;
  virtual void MoveButton(int32_t buttonId, const Rect& rect) = 0;
  virtual void ResizeWindow(int32_t width, int32_t height) = 0;
  virtual void ShowBoardDisplay(bool shown) = 0;
  virtual void SetButtonCaption(int32_t buttonId, const std::string& caption) = 0;

  // Places the window in the topmost band or out of it, without moving or sizing it;
  // with makeForeground it is first made the foreground window.
  virtual void SetTopmost(bool topmost, bool makeForeground) = 0;
  // Runs the options dialog modally (the front-end binds its controls to a CProgramOptions);
  // true when it ended with OK (the settings file is then already written).
  virtual bool RunOptionsDialog() = 0;
  virtual void RunAboutBox() = 0;
  // Restore from the tray or the task bar (show normally) and remove the tray icon;
  // with makeForeground the window is then made the foreground window.
  virtual void RestoreFromTray(bool makeForeground) = 0;
  virtual void RemoveTrayIcon() = 0;
  // Shows the "Send Bug Report" window (class, title and texts: support/bug_report_window_texts.h)
  // naming the report folder (empty: it could not be made), and returns when the user closes it.
  virtual void RunBugReportWindow(const std::string& reportFolder) = 0;
  // Moves and sizes the board display control (client coordinates).
  virtual void PlaceBoardDisplay(const Rect& rect) = 0;
  // Ends the dialog: the application exits after it.
  virtual void CloseDialog() = 0;
};

}  // namespace morvane
