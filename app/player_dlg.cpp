#include "app/player_dlg.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "app/command_ids.h"
#include "app/dialog_layout.h"
#include "app/status_texts.h"
#include "app/status_trace.h"
#include "engine/engine_state.h"
#include "engine/play_flags.h"
#include "input/input_random.h"
#include "input/mouse_input.h"
#include "platform/port.h"
#include "settings/app_settings.h"
#include "settings/config.h"
#include "settings/program_locations.h"
#include "settings/program_paths.h"
#include "support/bug_report.h"
#include "support/support_links.h"

namespace morvane {
namespace {

// The one move list the dialog builds itself: perform the move the engine's search left ready.
constexpr int32_t kReadyMoveCode = 13;

bool SearchRunning() {
  return EngineGlobals().searchRunning.load(std::memory_order_acquire) != 0;
}

// A point with a negative coordinate, the engine's (-7,-7) included, is no ready move.
bool MoveReady() {
  const Point move = SharedBoard().movePoint.Load();
  return move.x >= 0 && move.y >= 0;
}

uint32_t Now() {
  return Port().TickCount();
}

int64_t LocalSeconds() {
  return static_cast<int64_t>(std::time(nullptr));
}

// "Game Not Found", and why where the desktop keeps browser windows out of Morvane's reach.
std::string GameNotFoundText() {
  const std::string limitation = Port().DesktopLimitation();
  if (limitation.empty()) return kGameNotFoundText;
  return std::string(kGameNotFoundText) + " - " + limitation;
}

}  // namespace

uint32_t PlayTimeLimitMs(int32_t playTime) {
  constexpr uint32_t kHourMs = 3600000;
  constexpr uint32_t kHours[] = {1, 2, 4, 8, 16, 24};
  if (playTime < 0 || playTime >= kPlayTimeNeverStop) return 0;
  return kHours[playTime] * kHourMs;
}

CPlayerDlg::CPlayerDlg(PlayerView& view, SkinDialogView* skinView)
    : CSkinDialog(kMainTemplateId, kMainSkinId, skinView), view_(view), wallClock_(&LocalSeconds) {}

CPlayerDlg::~CPlayerDlg() {
  if (awakeHeld_) Port().ReleaseAwake();
  for (const uint32_t id : {timer::kTrayHide, timer::kMonitor, timer::kPlay, timer::kPlayTimeLimit,
                            timer::kElapsed, timer::kElapsedEnable, timer::kForeground,
                            timer::kHintWait, timer::kPlayWait, timer::kQuitAfterGames}) {
    view_.KillTimer(id);
  }
}

void CPlayerDlg::OnInitDialog(int32_t dpiSum) {
  GlobalInputRandom().Seed(static_cast<uint32_t>(wallClock_()));
  LoadSettings();
  const AppSettings& settings = ProgramSettings();
  view_.SetTopmost(settings.AlwaysOnTop, settings.AlwaysOnTop);
  if (settings.PlaySoundOnStart && !settings.SoundFile.empty()) {
    const std::string sound = MakeFullPath(GetProgramDataFolder(), settings.SoundFile);
    if (!sound.empty()) Port().PlayWavAsync(sound);
  }
  StartUp();
  for (const int32_t id : kMainWindowButtons) {
    const Point place = ButtonPlace(id);
    view_.MoveButton(id, {place.x, place.y, place.x + kButtonWidth, place.y + kButtonHeight});
  }
  const Size skin{Skin().Width(), Skin().Height()};
  if (const auto layout = LayoutForResolution(dpiSum, skin)) {
    view_.PlaceBoardDisplay(layout->boardDisplay);
    view_.ResizeWindow(layout->window.width, layout->window.height);
  }
}

void CPlayerDlg::LoadSettings() {
  ProgramSettings() = LoadAppSettings(CConfig());
  screen_.SetPlaySpeed(ProgramSettings().PlaySpeed);
  Engine::SetStrongPlay(ProgramSettings().StrongPlay || strongForRun_);
}

bool CPlayerDlg::OnCommand(uint32_t id) {
  TraceCommand(id);
  switch (id) {
    case cmd::kAutoPlay:
      ToggleAutoPlay();
      return true;
    case cmd::kShowHint:
      ShowHint();
      return true;
    case cmd::kPlayHint:
      PlayHint();
      return true;
    case cmd::kCollapse:
      ToggleCollapse();
      return true;
    case cmd::kProgramOptions:
    case cmd::kTrayOptions:
      RunOptions();
      return true;
    case cmd::kRequestFeature:
      RequestAFeature();
      return true;
    case cmd::kRoomQuelvo:
      OpenGamePage();
      return true;
    case cmd::kAbout:
      view_.RunAboutBox();
      return true;
    case cmd::kWebsite:
      Forum();
      return true;
    case cmd::kInstructions:
      HelpFile();
      return true;
    case cmd::kSubmitBugReport:
      SubmitBugReport([this](WindowHandle gameWindow) { SendBugReport(gameWindow); });
      return true;
    case cmd::kTrayRestore:
      view_.RestoreFromTray(false);
      return true;
    case cmd::kAppExit:
      OnClose();
      return true;
    default:
      return false;
  }
}

void CPlayerDlg::RunOptions() {
  if (view_.RunOptionsDialog()) {
    LoadSettings();
    view_.SetTopmost(ProgramSettings().AlwaysOnTop, false);
    UpdateAwakeHold();
  }
}

void CPlayerDlg::SendBugReport(WindowHandle /*gameWindow*/) {
  BugReportRequest request;
  request.facts.screenId = GlobalLocateState().screenId;
  request.facts.origin = screen_.IsReady() ? screen_.GetOrigin() : Point{-1, -1};
  request.facts.boardText = screen_.PreviousText();
  request.facts.piles = SharedBoard().readPiles;
  request.facts.bonusCount = SharedBoard().readBonusCount;
  request.settings = DescribeSettings(ProgramSettings());
  request.version = ProductVersion();
  const ProgramLocations where = LocateProgramFiles();
  request.parentFolder = where.bugReportFolder;
  request.makeParentFolder = !where.settingsBesideProgram;
  const std::string folder = BugReport(request);
  // The monitor tick pauses while the window is up (its modal loop keeps the timers running).
  struct OpenWhileShown {
    bool& open;
    explicit OpenWhileShown(bool& flag) : open(flag) { open = true; }
    ~OpenWhileShown() { open = false; }
  } shown(bugReportWindowOpen_);
  view_.RunBugReportWindow(folder);
}

void CPlayerDlg::OnClose() {
  view_.KillTimer(timer::kQuitAfterGames);
  if (awakeHeld_) {
    Port().ReleaseAwake();
    awakeHeld_ = false;
  }
  view_.RemoveTrayIcon();
  TraceClosed(stats_.Games(), stats_.Wins());
  CloseStatusTrace();  // the closing line is the trace's last
  view_.CloseDialog();
}

bool CPlayerDlg::ApplyLaunchOptions(const LaunchOptions& options) {
  const bool traced = options.traceFile.empty() || OpenStatusTrace(options.traceFile);
  quitAfterGames_ = options.quitAfterGames;
  if (options.strongPlay) {
    strongForRun_ = true;
    Engine::SetStrongPlay(true);
  }
  if (options.autoPlay) {
    autoPlayPending_ = true;
    PressPendingAutoPlay();
  }
  return traced;
}

void CPlayerDlg::PressPendingAutoPlay() {
  if (!autoPlayPending_ || quitting_) return;
  if (GlobalPlayFlags().autoPlay) {
    autoPlayPending_ = false;
    return;
  }
  // A newly found browser first gets its zoom reset (and on a scaled display the zoom fit after
  // it), which the reader sends only while the game window is in front and never during
  // auto-play: the press waits for it (a limited number of monitor ticks), bringing the game
  // window forward.
  const LocateState& locate = GlobalLocateState();
  if ((locate.zoomResetPending || locate.zoomStepsLeft > 0) && screen_.HasWindow() &&
      autoPlayZoomWaits_ < kAutoPlayZoomWaitTicks) {
    ++autoPlayZoomWaits_;
    if (Port().ForegroundWindow() != screen_.window) screen_.BringToFront();
    return;
  }
  if (!screen_.IsReady()) return;
  // Then the page area is sized (which happens only while auto-play is off), within limits too.
  if (screen_.PageFitPending() && autoPlayFitWaits_ < kAutoPlayFitWaitTicks) {
    ++autoPlayFitWaits_;
    return;
  }
  OnCommand(cmd::kAutoPlay);
  if (GlobalPlayFlags().autoPlay) autoPlayPending_ = false;
}

BoardText CPlayerDlg::ReadBoard() {
  BoardText text = screen_.ReadBoardText();
  if (observer_.boardRead) observer_.boardRead(text);
  return text;
}

bool CPlayerDlg::Perform(const MoveList& list) {
  if (observer_.played) observer_.played(list);
  return screen_.PlayActions(list);
}

void CPlayerDlg::SetStatus(uint32_t cell, const std::string& text) {
  const bool changed = cell < static_cast<uint32_t>(kStatusCellCount) &&
                       StatusText(static_cast<int32_t>(cell)) != text;
  if (SetStatusText(cell, text, true) && changed) TraceStatus(cell, text);
}

void CPlayerDlg::StartUp() {
  m_showElapsed = false;
  m_ready = true;
  SetStatus(kGamesCell, GamesText(0));
  SetStatus(kWinsCell, WinsText(0));
  screen_.SetDialogWindow(view_.DialogWindow());
  screen_.SetPlaySpeed(ProgramSettings().PlaySpeed);
  view_.ArmTimer(timer::kMonitor, interval::kMonitorMs);
  view_.ArmTimer(timer::kElapsedEnable, interval::kElapsedEnableMs);
}

uint32_t CPlayerDlg::PlayIntervalMs() const {
  const int32_t speed = std::clamp(ProgramSettings().PlaySpeed, kMinPlaySpeed, kMaxPlaySpeed);
  return static_cast<uint32_t>(speed) * interval::kPlayUnitMs;
}

void CPlayerDlg::OnTimer(uint32_t id) {
  switch (id) {
    case timer::kTrayHide:
      TrayHideTick();
      break;
    case timer::kMonitor:
      MonitorTick();
      break;
    case timer::kPlay:
      PlayTick();
      break;
    case timer::kPlayTimeLimit:
      PlayTimeLimitReached();
      break;
    case timer::kElapsed:
      ElapsedTick();
      break;
    case timer::kElapsedEnable:
      view_.KillTimer(timer::kElapsedEnable);
      m_showElapsed = true;
      break;
    case timer::kForeground:
      ForegroundTick();
      break;
    case timer::kHintWait:
      HintWaitTick();
      break;
    case timer::kPlayWait:
      PlayWaitTick();
      break;
    case timer::kQuitAfterGames:
      OnClose();
      break;
    default:
      break;
  }
}

void CPlayerDlg::ToggleAutoPlay() {
  PlayFlags& flags = GlobalPlayFlags();
  AppSettings& settings = ProgramSettings();
  if (!flags.autoPlay && !screen_.LocateGame()) return;
  flags.autoPlay = !flags.autoPlay;
  const bool on = flags.autoPlay;
  if (on && !flags.singleMoveMode) {
    const Point cursor = Port().CursorPosition();
    PlaceCursorAt(cursor.x, cursor.y - kAutoPlayCursorLift);
  }
  if (!on) flags.singleMoveMode = false;
  if (on) {
    screen_.SetPlaySpeed(settings.PlaySpeed);
    view_.ArmTimer(timer::kPlay, interval::kFirstPlayMs);
    ArmPlayTimeLimit();
    m_autoPlayStart = wallClock_();
    view_.ArmTimer(timer::kElapsed, interval::kElapsedMs);
  } else {
    view_.KillTimer(timer::kPlay);
    view_.KillTimer(timer::kPlayTimeLimit);
    view_.KillTimer(timer::kElapsed);
  }
  // The limit lasts for one run of auto-play: every switch puts "play again" back.
  if (settings.PlayTime < kPlayTimeNeverStop) settings.AlwaysPlayAgain = true;
  waitingForGame_ = false;
  waitingForDesktop_ = false;
  effectWatch_.Reset();
  effectWait_ = false;
  if (on) stopReason_.clear();
  if (on && !screen_.IsForeground()) screen_.BringToFront();
  if (on) {
    view_.ArmTimer(timer::kForeground, interval::kForegroundMs);
  } else {
    view_.KillTimer(timer::kForeground);
  }
  ShowAutoPlayState(on);
  UpdateAwakeHold();
}

void CPlayerDlg::UpdateAwakeHold() {
  // A single Play Hint move is over before any screen saver would start: only auto-play proper
  // holds the desktop awake.
  const PlayFlags& flags = GlobalPlayFlags();
  const bool wanted =
      flags.autoPlay && !flags.singleMoveMode && ProgramSettings().KeepAwake && !quitting_;
  if (wanted && !awakeHeld_) {
    awakeHeld_ = Port().HoldAwake("Morvane is playing (auto play)");
  } else if (!wanted && awakeHeld_) {
    Port().ReleaseAwake();
    awakeHeld_ = false;
  }
}

void CPlayerDlg::ArmPlayTimeLimit() {
  const int32_t playTime = ProgramSettings().PlayTime;
  if (playTime == kPlayTimeNeverStop) {
    view_.KillTimer(timer::kPlayTimeLimit);
  } else if (playTime >= 0 && playTime < kPlayTimeNeverStop) {
    view_.ArmTimer(timer::kPlayTimeLimit, PlayTimeLimitMs(playTime));
  }
}

void CPlayerDlg::PlayHint() {
  if (!screen_.IsReady() || GlobalPlayFlags().autoPlay || !m_ready) return;
  singleMoveStart_ = Now();
  GlobalPlayFlags().singleMoveMode = true;
  ToggleAutoPlay();
  // Auto-play could not start: no single move is pending either.
  if (!GlobalPlayFlags().autoPlay) GlobalPlayFlags().singleMoveMode = false;
}

void CPlayerDlg::ShowHint() {
  if (!screen_.IsReady() || GlobalPlayFlags().autoPlay || !m_ready) return;
  const BoardText text = ReadBoard();
  ShowBoard(text);
  UpdateStats(text);
  const MoveList list = engine_.GetMoves(text);
  if (SearchRunning()) {
    view_.ArmTimer(timer::kHintWait, interval::kEnginePollMs);
    return;
  }
  display_.SetMoves(list);
}

void CPlayerDlg::PlayStep() {
  const BoardText text = ReadBoard();
  effectWait_ = false;
  if (!GameInSight()) {
    const bool desktopAbsent = screen_.DesktopAbsent();
    StartWaitingForGame(desktopAbsent);
    // A desktop that shows nothing live is waited for however long it takes; the limit for a lost
    // game counts from the moment the desktop is back.
    if (desktopAbsent) waitStartTick_ = Now();
    if (Now() - waitStartTick_ >= kGameWaitLimitMs) {
      ToggleAutoPlay();
      SetStatus(kStateCell, GameNotFoundText());
    }
    return;
  }
  if (waitingForGame_) StopWaitingForGame();
  UpdateStats(text);
  ShowBoard(text);
  if (quitting_) return;  // the dialog closes: the next game is not started
  if (!ProgramSettings().AlwaysPlayAgain && IsEndOfGameText(text)) {
    ToggleAutoPlay();
    return;
  }
  const PlayedPosition position = CurrentPosition(text);
  // A read with another window over the game may show anything: it proves nothing about input.
  effectWatch_.Read(position, screen_.IsGameClear());
  m_ready = false;
  const MoveList list = engine_.GetMoves(text);
  if (SearchRunning()) {
    searchPosition_ = position;
    view_.ArmTimer(timer::kPlayWait, interval::kEnginePollMs);
    return;
  }
  m_ready = true;
  PlayWatched(position, list);
  PlayFlags& flags = GlobalPlayFlags();
  if (flags.singleMoveMode && flags.autoPlay) {
    if (!list.empty() || Now() - singleMoveStart_ >= kSingleMoveGraceMs) ToggleAutoPlay();
  }
}

void CPlayerDlg::MonitorStep() {
  if (!GlobalPlayFlags().autoPlay) {
    const BoardText text = ReadBoard();
    UpdateStats(text);
    ShowBoard(text);
    if (ProgramSettings().AlwaysHint && screen_.IsReady()) {
      display_.SetMoves(engine_.GetMoves(text));
    }
  }
  const LocateState& located = GlobalLocateState();
  std::string state = SearchRunning()              ? kThinkingText
                      : GlobalPlayFlags().autoPlay ? kPlayingText
                                                   : kMonitoringText;
  // A page area that cannot be brought to the game's size is said instead of "Monitoring".
  if (!GlobalPlayFlags().autoPlay && !SearchRunning() &&
      located.fitProblem != PageFitProblem::kNone) {
    state = PageFitProblemText(located.fitProblem, located.fitPageSize);
  }
  // Why auto-play stopped by itself stays said until it is switched on again, hints sought for the
  // boards read meanwhile included.
  if (!GlobalPlayFlags().autoPlay && !stopReason_.empty()) {
    state = stopReason_;
  }
  SetStatus(kStateCell, state);
}

PlayedPosition CPlayerDlg::CurrentPosition(const BoardText& text) const {
  const SharedBoardState& shared = SharedBoard();
  return {text, shared.readPiles, shared.readBonusCount};
}

bool CPlayerDlg::PlayWatched(const PlayedPosition& position, const MoveList& list) {
  const PlayFlags& flags = GlobalPlayFlags();
  // A single Play Hint move, and a list that plays nothing, are not watched.
  if (flags.singleMoveMode || list.empty()) return Perform(list);
  // The engine's two points belong to the move only when the list plays the engine's move.
  const SharedBoardState& shared = SharedBoard();
  PlayedMove move{list, {-1, -1}, {-1, -1}};
  if (std::find(list.begin(), list.end(), kReadyMoveCode) != list.end()) {
    move.from = shared.movePoint.Load();
    move.to = shared.targetPoint.Load();
  }
  switch (effectWatch_.Before(position, move, Now())) {
    case MoveEffectWatch::Verdict::kWait:
      effectWait_ = true;
      return false;
    case MoveEffectWatch::Verdict::kGiveUp:
      ToggleAutoPlay();
      stopReason_ = kMovesNoEffectText;
      SetStatus(kStateCell, stopReason_);
      return false;
    case MoveEffectWatch::Verdict::kPlay:
      break;
  }
  const int32_t pressesBefore = screen_.PressCount();
  Perform(list);
  effectWatch_.Played(position, move, Now(), screen_.PressCount() - pressesBefore);
  return true;
}

void CPlayerDlg::ShowBoard(const BoardText& text) {
  if (screen_.IsReady()) {
    display_.SetBoard(text);
  } else {
    ClearBoardDisplay();
  }
}

void CPlayerDlg::ClearBoardDisplay() {
  if (!display_.ShownBoardText().empty()) display_.Clear();
}

bool CPlayerDlg::GameInSight() {
  const PlayFlags& flags = GlobalPlayFlags();
  if (!ProgramSettings().ResumeAutoPlay || !flags.autoPlay || flags.singleMoveMode) return true;
  // A snapshot that could not be taken shows no live desktop, whatever pixels it holds.
  return screen_.IsReady() && !screen_.IsGameCovered() && !GlobalLocateState().snapshotFailed;
}

void CPlayerDlg::StartWaitingForGame(bool desktop) {
  if (waitingForGame_) {
    if (waitingForDesktop_ != desktop) {
      waitingForDesktop_ = desktop;
      SetStatus(kStateCell, WaitingText());
    }
    return;
  }
  waitingForGame_ = true;
  waitingForDesktop_ = desktop;
  waitStartTick_ = Now();
  waitStartSeconds_ = wallClock_();
  ClearBoardDisplay();
  SetStatus(kStateCell, WaitingText());
}

const char* CPlayerDlg::WaitingText() const {
  return waitingForDesktop_ ? kWaitingForDesktopText : kWaitingForGameText;
}

void CPlayerDlg::StopWaitingForGame() {
  waitingForGame_ = false;
  waitingForDesktop_ = false;
  m_autoPlayStart += wallClock_() - waitStartSeconds_;
  SetStatus(kStateCell, kPlayingText);
}

void CPlayerDlg::UpdateStats(const BoardText& text) {
  const int32_t winsBefore = stats_.Wins();
  if (stats_.Update(text, screen_.IsForeground(), GlobalLocateState().winMark)) {
    SetStatus(kGamesCell, GamesText(stats_.Games()));
    SetStatus(kWinsCell, WinsText(stats_.Wins()));
    if (observer_.gameCounted) observer_.gameCounted(stats_.Games(), stats_.Wins() > winsBefore);
    if (quitAfterGames_ > 0 && stats_.Games() >= quitAfterGames_ && !quitting_) {
      quitting_ = true;
      view_.ArmTimer(timer::kQuitAfterGames, interval::kQuitAfterGamesMs);
    }
  }
}

void CPlayerDlg::MonitorTick() {
  view_.KillTimer(timer::kMonitor);
  if (!BugReportWindowOpen()) {
    if (waitingForGame_) {
      // The play step looks for the game; the state line keeps saying that it waits.
      SetStatus(kStateCell, WaitingText());
    } else if (screen_.IsReady() || screen_.LocateGame()) {
      MonitorStep();
    } else if (!GameInSight()) {
      // Auto-play that rides out a lost game: this tick may see the game gone before the play step
      // does (during a move's waits), and says the same as the play step would.
      StartWaitingForGame(screen_.DesktopAbsent());
    } else if (!screen_.HasWindow()) {
      ClearBoardDisplay();
      SetStatus(kStateCell, GameNotFoundText());
    } else if (!screen_.IsReady()) {
      // A browser on a display whose scale no zoom level cancels never shows the game pixel for
      // pixel: the line tells the user what to change instead of searching on.
      ClearBoardDisplay();
      const LocateState& state = GlobalLocateState();
      if (!state.scaleAdvice.empty()) {
        SetStatus(kStateCell, state.scaleAdvice);
      } else {
        const bool zooming = state.zoomResetPending || state.zoomStepsLeft > 0;
        std::string text = zooming ? kSearchingAreaZoomText : kSearchingAreaText;
        // What the user must do where the desktop keeps Morvane from adjusting the browser.
        if (const std::string limitation = Port().DesktopLimitation(); !limitation.empty()) {
          text += " - " + limitation;
        }
        SetStatus(kStateCell, text);
      }
    }
    PressPendingAutoPlay();
    monitorFollower_.Update(view_.DialogWindow(), screen_.window);
  }
  view_.ArmTimer(timer::kMonitor, interval::kMonitorMs);
}

void CPlayerDlg::PlayTick() {
  view_.KillTimer(timer::kPlay);
  if (m_ready) PlayStep();
  if (!screen_.HasWindow() && GlobalPlayFlags().autoPlay && !waitingForGame_) ToggleAutoPlay();
  WatchActivity();
  ArmPlayStep();
}

void CPlayerDlg::ArmPlayStep() {
  if (!GlobalPlayFlags().autoPlay) return;
  const uint32_t interval = PlayIntervalMs();
  view_.ArmTimer(timer::kPlay, effectWait_ ? std::min(interval, kGameWaitPollMs) : interval);
}

void CPlayerDlg::WatchActivity() {
  const uint32_t now = Now();
  if (!activityTickTaken_) {
    activityTickTaken_ = true;
    lastActivityTick_ = now;
  }
  if (!IsMouseButtonDown(false) || !GlobalPlayFlags().autoPlay) {
    lastActivityTick_ = now;
    return;
  }
  const Point cursor = Port().CursorPosition();
  const float dx = static_cast<float>(cursor.x - activityPoint_.x);
  const float dy = static_cast<float>(cursor.y - activityPoint_.y);
  if (std::sqrt(dx * dx + dy * dy) > kActivityMovePixels) {
    activityPoint_ = cursor;
    lastActivityTick_ = now;
  }
  if (now - lastActivityTick_ >= kActivityStillMs) {
    const Point under = Port().CursorPosition();
    if (Port().WindowFromPoint(under) != view_.ButtonWindow(kAutoPlayButton)) ToggleAutoPlay();
  }
}

void CPlayerDlg::PlayTimeLimitReached() {
  view_.KillTimer(timer::kPlayTimeLimit);
  ProgramSettings().AlwaysPlayAgain = false;
}

void CPlayerDlg::ElapsedTick() {
  // While auto-play waits for the game, its playing time stands still.
  if (m_showElapsed && !waitingForGame_) {
    SetStatus(kElapsedCell, ElapsedText(wallClock_() - m_autoPlayStart));
  }
}

void CPlayerDlg::ForegroundTick() {
  view_.KillTimer(timer::kForeground);
  // The game window in front counts even while the game does not show in it (covered by a window
  // that did not take the focus): the keeper has nothing to bring forward then. Once it is in
  // front (or the user's hand is on the mouse), the next loss of the front gets the whole grace.
  if (screen_.IsWindowForeground() || IsMouseButtonDown(false)) {
    foregroundPending_ = false;
    view_.ArmTimer(timer::kForeground, interval::kForegroundMs);
  } else if (!foregroundPending_) {
    foregroundPending_ = true;
    view_.ArmTimer(timer::kForeground, interval::kForegroundGraceMs);
  } else {
    screen_.BringToFront();
    foregroundPending_ = false;
    view_.ArmTimer(timer::kForeground, interval::kForegroundMs);
  }
}

void CPlayerDlg::HintWaitTick() {
  if (SearchRunning()) return;
  view_.KillTimer(timer::kHintWait);
  const BoardText text = screen_.ReadBoardText();
  if (MoveReady()) {
    ShowBoard(text);
    display_.SetMoves(MoveList{kReadyMoveCode});
  }
}

void CPlayerDlg::PlayWaitTick() {
  if (SearchRunning()) return;
  view_.KillTimer(timer::kPlayWait);
  screen_.ReadBoardText();  // also refreshes the game's location
  if (MoveReady()) {
    if (GlobalPlayFlags().autoPlay && !quitting_ && GameInSight()) {
      PlayWatched(searchPosition_, MoveList{kReadyMoveCode});
    }
    if (GlobalPlayFlags().singleMoveMode) ToggleAutoPlay();
  }
  m_ready = true;
  ArmPlayStep();
}

void CPlayerDlg::TrayHideTick() {
  view_.KillTimer(timer::kTrayHide);
  view_.HideToTray();
}

void CPlayerDlg::SubmitBugReport(const std::function<void(WindowHandle gameWindow)>& sendReport) {
  const int32_t screenId = GlobalLocateState().screenId;
  if (screenId != kScreenNone) {
    const Point origin = screen_.GetOrigin();
    SetStatus(kScreenCell, ScreenText(screenId, origin.x, origin.y));
  }
  if (sendReport) sendReport(screen_.window);
  SetStatus(kScreenCell, kScreenClearedText);
}

void CPlayerDlg::OnMinimize() {
  if (ProgramSettings().MinimizeToTray) view_.ArmTimer(timer::kTrayHide, interval::kTrayHideMs);
}

void CPlayerDlg::ToggleCollapse() {
  const Rect window = view_.WindowRect();
  Rect rects[4];
  for (int32_t i = 0; i < 4; ++i) rects[i] = view_.ButtonRect(kMainWindowButtons[i]);
  SetCollapseOffset(kCollapseOffset);
  const bool collapse = IsExpanded();
  const int32_t shift = collapse ? -kCollapseOffset : kCollapseOffset;
  view_.ShowBoardDisplay(!collapse);
  for (int32_t i = 0; i < 4; ++i) {
    Rect moved = rects[i];
    moved.top += shift;
    moved.bottom += shift;
    view_.MoveButton(kMainWindowButtons[i], moved);
  }
  view_.ResizeWindow(window.Width(), window.Height() + shift);
  EnableButton(kShowHintButton, !collapse && !GlobalPlayFlags().autoPlay);
  view_.SetButtonCaption(kCollapseButton, collapse ? "Expand" : "Collapse");
  SetExpanded(!collapse);
  ShowExpandedState(!collapse);
}

}  // namespace morvane
