// The main dialog's logic: its timers, the AutoPlay / Show Hint / Play Hint commands, the play
// and monitor steps, the activity watch, the foreground keeper, the waits for the engine, the
// play-time limit, the counters and status texts, and collapsing to the buttons. It owns the
// engine, the screen reader and the board display, and talks to its window through PlayerView
// (timers, tray, layout) and the skinned dialog's SkinDialogView (status cells, buttons).
//
// Everything runs on the dialog's thread. Handlers may nest: while the screen reader performs a
// move it dispatches pending messages, so a monitor tick or a command may run in the middle of a
// play step. The stepping timers (monitor, play, foreground) are killed at the start of their
// handler and armed again at its end, so ticks never pile up behind a slow step.
#pragma once

#include <cstdint>
#include <functional>

#include "app/game_stats.h"
#include "app/launch_options.h"
#include "app/move_effect_watch.h"
#include "app/player_view.h"
#include "engine/engine.h"
#include "screen/game_screen.h"
#include "ui/board_display.h"
#include "ui/skin_dialog.h"

namespace morvane {

// The dialog's timers.
namespace timer {
constexpr uint32_t kTrayHide = 103;
constexpr uint32_t kMonitor = 104;
constexpr uint32_t kPlay = 105;
constexpr uint32_t kPlayTimeLimit = 106;
constexpr uint32_t kElapsed = 107;
constexpr uint32_t kElapsedEnable = 108;
constexpr uint32_t kForeground = 109;
constexpr uint32_t kHintWait = 110;
constexpr uint32_t kPlayWait = 112;
// Closes the dialog from a fresh timer message once the launch options' game count is reached.
constexpr uint32_t kQuitAfterGames = 120;
}  // namespace timer

namespace interval {
constexpr uint32_t kTrayHideMs = 100;
constexpr uint32_t kMonitorMs = 500;
constexpr uint32_t kFirstPlayMs = 500;
constexpr uint32_t kPlayUnitMs = 301;  // times PlaySpeed
constexpr uint32_t kElapsedMs = 1000;
constexpr uint32_t kElapsedEnableMs = 60000;
constexpr uint32_t kForegroundMs = 500;
constexpr uint32_t kForegroundGraceMs = 3000;
constexpr uint32_t kEnginePollMs = 20;
constexpr uint32_t kQuitAfterGamesMs = 10;
}  // namespace interval

// Holding the primary button still this long during auto-play stops it.
constexpr uint32_t kActivityStillMs = 3000;
// A cursor move of more than this many pixels restarts the count.
constexpr float kActivityMovePixels = 15.0f;
// Play Hint with no move: auto-play stops at the first empty list this long after the press.
constexpr uint32_t kSingleMoveGraceMs = 3000;
// How many monitor ticks a launch-option AutoPlay press waits for the browser's zoom reset.
constexpr int32_t kAutoPlayZoomWaitTicks = 20;
// And how many it waits for the browser's page area to be sized.
constexpr int32_t kAutoPlayFitWaitTicks = 20;
// Switching auto-play on with AutoPlay moves the cursor this far up, off the button.
constexpr int32_t kAutoPlayCursorLift = 25;
// How long auto-play waits for a game that went out of sight (ResumeAutoPlay) before it stops.
constexpr uint32_t kGameWaitLimitMs = 60000;
// The play step's interval while it waits for the game, and at most while moves without effect
// wait to be tried again.
constexpr uint32_t kGameWaitPollMs = 500;

// The delay of the play-time limit for PlayTime 0..5; 0 for 6 ("Never Stop") and for values
// outside 0..6 (the caller tells those apart).
uint32_t PlayTimeLimitMs(int32_t playTime);

// The screen reader's pictures, as the board display wants them.
class ScreenPictures : public BoardPictures {
 public:
  explicit ScreenPictures(const GameScreen& screen) : screen_(screen) {}
  const Bitmap& ControlPicture(int32_t position) const override {
    return screen_.ControlPicture(position);
  }
  const Bitmap& BoardPicture() const override { return screen_.BoardPicture(); }
  const InclusiveRect& BoardPictureRect() const override { return screen_.BoardPictureRect(); }

 private:
  const GameScreen& screen_;
};

class CPlayerDlg : public CSkinDialog {
 public:
  // Seconds of local date-time; replaceable for tests.
  using WallClock = std::function<int64_t()>;
  // What tools and tests may watch: each board read, each game counted (the games so far, and
  // whether it was won), called right after the counters changed and before anything else is done
  // with that read; and each move list handed to the screen reader to perform.
  struct Observer {
    // Each board text read by Show Hint, the play step and the monitor step, right after the read.
    std::function<void(const BoardText& text)> boardRead;
    std::function<void(int32_t games, bool won)> gameCounted;
    std::function<void(const MoveList& list)> played;
  };

  // `view` must outlive the dialog (its timers are killed on destruction); `skinView` may be null.
  CPlayerDlg(PlayerView& view, SkinDialogView* skinView);
  ~CPlayerDlg() override;
  CPlayerDlg(const CPlayerDlg&) = delete;
  CPlayerDlg& operator=(const CPlayerDlg&) = delete;

  // The dialog initialisation after the front-end's own part (skin set up, icons, board display
  // attached): random seed, LoadSettings, topmost placement (made the foreground window too when
  // topmost), the start-up sound (PlaySoundOnStart with a SoundFile: MakeFullPath of it in the
  // program folder, played asynchronously; a missing file plays nothing), StartUp, the four buttons
  // moved to their pixel places, and the resolution adjustment for `dpiSum` (logical pixels per
  // inch, horizontal + vertical; 192 at 96 dpi). The screen reader's base board text of 14 '.'
  // is its own start value.
  void OnInitDialog(int32_t dpiSum);
  // The skinned dialog's own initialisation (client rectangle, expanded, button pictures), which
  // the front-end runs first.
  using CSkinDialog::OnInitDialog;
  // Reads every setting from the settings file into ProgramSettings() (LoadAppSettings) and hands
  // the play speed to the screen reader.
  void LoadSettings();
  // Every command of the buttons, the menu bar (129) and the tray menu (137), by id (app/
  // command_ids.h). False for an id it does not know. Exit (57665) goes to OnClose. With a status
  // trace open, each call is written to it first.
  bool OnCommand(uint32_t id);
  // The close message: removes the tray icon, writes the trace's closing line and closes the
  // trace, then view.CloseDialog().
  void OnClose();
  // Applies the launch options after OnInitDialog: opens the trace, presses AutoPlay (as the
  // button would) when asked, and arranges OnClose once Stats().games reaches quitAfterGames.
  // AutoPlay is pressed at the first monitor tick that finds the game ready, after the browser's
  // zoom reset (the game window is brought to the front for it; after kAutoPlayZoomWaitTicks ticks
  // the press goes ahead without it), and again at later ticks until auto-play has started once.
  // The result is false when the trace file could not be opened (the other options are applied
  // all the same).
  bool ApplyLaunchOptions(const LaunchOptions& options);

  // The start-up part of the dialog's initialisation that concerns the loop: flags, counters,
  // the dialog's window handed to the screen reader, the monitor and elapsed-enable timers.
  void StartUp();

  // Commands.
  void ToggleAutoPlay();
  void ShowHint();
  void PlayHint();
  void ToggleCollapse();
  // Submit a bug report: while `sendReport` runs (given the game window, or none), status cell 3
  // names the identified screen and the game-area origin; afterwards it shows a single space.
  void SubmitBugReport(const std::function<void(WindowHandle gameWindow)>& sendReport);
  // The minimize system command: with MinimizeToTray, the dialog goes to the tray shortly after.
  void OnMinimize();

  // The window's timer message.
  void OnTimer(uint32_t id);

  void PlayStep();
  void MonitorStep();
  void ArmPlayTimeLimit();
  void UpdateStats(const BoardText& text);

  // Whether the bug-report window is open (the monitor tick then pauses).
  bool BugReportWindowOpen() const { return bugReportWindowOpen_; }

  Engine& GetEngine() { return engine_; }
  GameScreen& Screen() { return screen_; }
  BoardDisplay& Display() { return display_; }
  const GameStats& Stats() const { return stats_; }
  bool Ready() const { return m_ready; }
  // Auto-play is on but waits for the game to be in sight again (ResumeAutoPlay).
  bool WaitingForGame() const { return waitingForGame_; }
  // Of that wait: the desktop shows nothing live (no time limit then).
  bool WaitingForDesktop() const { return waitingForGame_ && waitingForDesktop_; }
  bool ShowElapsed() const { return m_showElapsed; }
  // The desktop is being kept awake for auto-play.
  bool HoldingAwake() const { return awakeHeld_; }
  void SetWallClock(WallClock clock) { wallClock_ = std::move(clock); }
  void SetObserver(Observer observer) { observer_ = std::move(observer); }

 private:
  void MonitorTick();
  void PlayTick();
  void PlayTimeLimitReached();
  void ElapsedTick();
  void ForegroundTick();
  void HintWaitTick();
  void PlayWaitTick();
  void TrayHideTick();
  void WatchActivity();
  uint32_t PlayIntervalMs() const;
  // Arms the next play step while auto-play runs: sooner while a try waits.
  void ArmPlayStep();
  void SetStatus(uint32_t cell, const std::string& text);
  void SendBugReport(WindowHandle gameWindow);
  void RunOptions();
  void PressPendingAutoPlay();
  // Whether a play step may act on what it just read: the game is located and nothing lies over
  // it. Always true without ResumeAutoPlay, where the play step acts as it always did.
  bool GameInSight();
  // Auto-play loses sight of the game: it waits (the elapsed time paused) and says so; `desktop`:
  // because the desktop shows nothing live.
  void StartWaitingForGame(bool desktop);
  // What the state line says during the wait.
  const char* WaitingText() const;
  // The position just read, as the move-effect watch compares it.
  PlayedPosition CurrentPosition(const BoardText& text) const;
  // Plays `list` on `position` under the move-effect watch: played, held back for a later try, or
  // auto-play stopped when the moves have no effect. True when the list was performed.
  bool PlayWatched(const PlayedPosition& position, const MoveList& list);
  // The game is in sight again: the elapsed time goes on from where it stopped.
  void StopWaitingForGame();
  // Holds the desktop awake exactly while auto-play runs (KeepAwake), and gives it back otherwise.
  void UpdateAwakeHold();
  // The board panel shows nothing once the game is out of sight.
  void ClearBoardDisplay();
  // The board just read on the panel, or nothing when the game was not located.
  void ShowBoard(const BoardText& text);
  // The board read of a step, and a move list performed, each told to the observer.
  BoardText ReadBoard();
  bool Perform(const MoveList& list);

  PlayerView& view_;
  Engine engine_;
  GameScreen screen_;
  ScreenPictures pictures_{screen_};
  BoardDisplay display_{pictures_};

  bool m_showElapsed = false;
  bool m_ready = true;
  int64_t m_autoPlayStart = 0;

  GameStats stats_;
  uint32_t singleMoveStart_ = 0;
  Point activityPoint_{0, 0};
  uint32_t lastActivityTick_ = 0;
  bool activityTickTaken_ = false;
  bool foregroundPending_ = false;
  bool waitingForGame_ = false;
  bool awakeHeld_ = false;
  bool waitingForDesktop_ = false;
  MoveEffectWatch effectWatch_;
  // A try held back by the watch: the play step comes back sooner.
  bool effectWait_ = false;
  // The position the play step handed to a running search.
  PlayedPosition searchPosition_;
  // Why auto-play stopped by itself, kept on the state line until it is switched on again.
  std::string stopReason_;
  uint32_t waitStartTick_ = 0;
  int64_t waitStartSeconds_ = 0;
  WallClock wallClock_;
  Observer observer_;

  // Launch options: AutoPlay still to be pressed, the game count that closes the dialog (0: none),
  // and whether that close is under way.
  bool autoPlayPending_ = false;
  int32_t autoPlayZoomWaits_ = 0;
  int32_t autoPlayFitWaits_ = 0;
  int32_t quitAfterGames_ = 0;
  bool strongForRun_ = false;  // --strong: the strong engine whatever the setting says
  bool quitting_ = false;
  bool bugReportWindowOpen_ = false;  // set while RunBugReportWindow runs
};

}  // namespace morvane
