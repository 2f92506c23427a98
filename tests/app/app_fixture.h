// Shared pieces of the dialog's tests: a window double that records what the dialog asks of it
// and runs its timers on the simulated desktop's virtual clock, an engine worker that runs on the
// next engine poll instead of on a thread, and a fixture with the simulated desktop, a browser
// showing the practice game and the dialog.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/player_dlg.h"
#include "app/player_view.h"
#include "engine/engine_state.h"
#include "engine/play_flags.h"
#include "engine/tick_clock.h"
#include "imaging/capture.h"
#include "input/input_random.h"
#include "platform/port.h"
#include "platform/sim/sim_browser.h"
#include "platform/sim/sim_platform.h"
#include "screen/game_screen.h"
#include "settings/app_settings.h"

namespace morvane {

// Engine worker for virtual time: the search runs when the dialog next polls the engine.
std::thread DeferEngineWorker(WorkerProcedure procedure, Engine* engine);
bool RunDeferredEngineWorker();
void DropDeferredEngineWorker();

class RecordingPlayerView : public PlayerView {
 public:
  struct TimerCall {
    uint32_t id;
    uint32_t intervalMs;  // 0 for a kill
    friend bool operator==(const TimerCall&, const TimerCall&) = default;
  };

  void Attach(CPlayerDlg* dialog) { dialog_ = dialog; }

  void ArmTimer(uint32_t id, uint32_t intervalMs) override {
    calls.push_back({id, intervalMs});
    armed[id] = intervalMs;
    Port().ArmTimer(id, intervalMs, [this, id] {
      // The engine's worker gets its turn before each timer message: a search started by one
      // handler has finished by the next one, as a fast worker thread would have it.
      if (!holdEngine) RunDeferredEngineWorker();
      if (dialog_ != nullptr) dialog_->OnTimer(id);
    });
  }
  void KillTimer(uint32_t id) override {
    calls.push_back({id, 0});
    armed.erase(id);
    Port().KillTimer(id);
  }
  WindowHandle DialogWindow() override { return dialogWindow; }
  WindowHandle ButtonWindow(int32_t buttonId) override {
    return buttonId == kAutoPlayButton ? autoPlayButtonWindow : kNoWindow;
  }
  void HideToTray() override { ++trayHides; }
  Rect WindowRect() override { return windowRect; }
  Rect ButtonRect(int32_t buttonId) override { return buttonRects[buttonId]; }
  void MoveButton(int32_t buttonId, const Rect& rect) override { buttonRects[buttonId] = rect; }
  void ResizeWindow(int32_t width, int32_t height) override {
    windowRect.right = windowRect.left + width;
    windowRect.bottom = windowRect.top + height;
  }
  void ShowBoardDisplay(bool shown) override { boardDisplayShown = shown; }
  void SetButtonCaption(int32_t buttonId, const std::string& caption) override {
    captions[buttonId] = caption;
  }
  void SetTopmost(bool topmost, bool makeForeground) override {
    topmostCalls.push_back({topmost, makeForeground});
  }
  bool RunOptionsDialog() override {
    ++optionsRuns;
    if (onOptionsDialog) return onOptionsDialog();
    return false;
  }
  void RunAboutBox() override { ++aboutRuns; }
  void RestoreFromTray(bool makeForeground) override { restores.push_back(makeForeground); }
  void RemoveTrayIcon() override { ++trayRemovals; }
  void RunBugReportWindow(const std::string& reportFolder) override {
    bugReportFolders.push_back(reportFolder);
    if (onBugReportWindow) onBugReportWindow(reportFolder);
  }
  void PlaceBoardDisplay(const Rect& rect) override { boardDisplayRect = rect; }
  void CloseDialog() override {
    ++closes;
    if (onClose) onClose();
  }

  bool IsArmed(uint32_t id) const { return armed.count(id) != 0; }
  uint32_t Interval(uint32_t id) const { return IsArmed(id) ? armed.at(id) : 0; }

  // While set, a started search keeps running.
  bool holdEngine = false;
  std::vector<TimerCall> calls;
  std::map<uint32_t, uint32_t> armed;
  WindowHandle dialogWindow = kNoWindow;
  WindowHandle autoPlayButtonWindow = kNoWindow;
  int trayHides = 0;
  Rect windowRect{0, 0, 233, 387};
  std::map<int32_t, Rect> buttonRects;
  bool boardDisplayShown = true;
  std::map<int32_t, std::string> captions;
  std::vector<std::pair<bool, bool>> topmostCalls;  // (topmost, makeForeground)
  int optionsRuns = 0;
  std::function<bool()> onOptionsDialog;  // the dialog's outcome; Cancel when unset
  int aboutRuns = 0;
  std::vector<bool> restores;
  int trayRemovals = 0;
  std::vector<std::string> bugReportFolders;
  std::function<void(const std::string&)> onBugReportWindow;
  std::optional<Rect> boardDisplayRect;
  int closes = 0;
  std::function<void()> onClose;

 private:
  CPlayerDlg* dialog_ = nullptr;
};

// The simulated desktop with the dialog on it; a browser with the practice game on demand.
class AppFixture : public ::testing::Test {
 protected:
  static constexpr int32_t kDesktopWidth = 1280;
  static constexpr int32_t kDesktopHeight = 1024;

  AppFixture();
  ~AppFixture() override;

  // Opens the browser with the first game showing.
  void OpenBrowser(uint64_t seed = 1);
  void CloseBrowser() { browser.reset(); }
  // Runs the dialog's start-up, then its monitor ticks until the game is located and the browser
  // settled (zoom reset done, page renderer seen); false when that takes longer than 30 s.
  bool StartAndSettle();
  void Run(uint64_t ms) { desktop.RunMessageLoop(ms); }
  // Runs the message loop in slices until `done` holds or `maxMs` of virtual time have passed.
  template <typename Done>
  bool RunUntil(Done done, uint64_t maxMs) {
    for (uint64_t spent = 0; spent < maxMs; spent += 100) {
      if (done()) return true;
      Run(100);
    }
    return done();
  }
  // The program's button-down events injected so far.
  int InjectedButtonDowns() const;

  SimPlatform desktop;
  ScopedPlatform scoped;
  RecordingPlayerView view;
  std::optional<SimBrowser> browser;
  std::unique_ptr<CPlayerDlg> dialog;
  int64_t wallSeconds = 1000000;
};

}  // namespace morvane
