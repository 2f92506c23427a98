// The main dialog's window on the simulated desktop: a top-level window clear of the browser with
// an AutoPlay button child, timers on the desktop's virtual clock, and the modal windows (options,
// About, bug report) answered at once as if closed straight away.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "app/player_dlg.h"
#include "app/player_view.h"
#include "platform/sim/sim_platform.h"

namespace morvane {

class SimDialogView : public PlayerView {
 public:
  // Where the dialog's window goes: right of the browser, at the skin's size.
  static constexpr Rect kWindowRect{1000, 0, 1000 + 233, 387};

  // `beforeTimer` runs before each timer message reaches the dialog (the engine's worker gets
  // its turn there).
  SimDialogView(SimPlatform& desktop, std::function<void()> beforeTimer);
  ~SimDialogView() override;
  SimDialogView(const SimDialogView&) = delete;
  SimDialogView& operator=(const SimDialogView&) = delete;

  void Attach(CPlayerDlg* dialog) { dialog_ = dialog; }
  bool Closed() const { return closed_; }
  // The board display control's rectangle (client coordinates).
  const Rect& BoardDisplayRect() const { return boardDisplayRect_; }

  void ArmTimer(uint32_t id, uint32_t intervalMs) override;
  void KillTimer(uint32_t id) override;
  WindowHandle DialogWindow() override { return window_; }
  WindowHandle ButtonWindow(int32_t buttonId) override;
  void HideToTray() override;
  Rect WindowRect() override;
  Rect ButtonRect(int32_t buttonId) override;
  void MoveButton(int32_t buttonId, const Rect& rect) override;
  void ResizeWindow(int32_t width, int32_t height) override;
  void ShowBoardDisplay(bool shown) override { boardDisplayShown_ = shown; }
  void SetButtonCaption(int32_t, const std::string&) override {}
  void SetTopmost(bool topmost, bool makeForeground) override;
  bool RunOptionsDialog() override { return false; }
  void RunAboutBox() override {}
  void RestoreFromTray(bool makeForeground) override;
  void RemoveTrayIcon() override {}
  void RunBugReportWindow(const std::string&) override {}
  void PlaceBoardDisplay(const Rect& rect) override { boardDisplayRect_ = rect; }
  void CloseDialog() override { closed_ = true; }

 private:
  SimPlatform& desktop_;
  std::function<void()> beforeTimer_;
  CPlayerDlg* dialog_ = nullptr;
  WindowHandle window_ = kNoWindow;
  std::map<int32_t, WindowHandle> buttons_;
  std::map<uint32_t, bool> timers_;
  Rect boardDisplayRect_{8, 11, 8 + 212, 11 + 177};
  bool boardDisplayShown_ = true;
  bool closed_ = false;
};

}  // namespace morvane
