#include "app/player_dlg.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "app/status_texts.h"
#include "engine/engine_state.h"
#include "engine/play_flags.h"
#include "input/mouse_input.h"
#include "platform/port.h"
#include "settings/app_settings.h"

namespace morvane {
namespace {

// The one move list the dialog builds itself: perform the move the engine's search left ready.
constexpr int32_t kReadyMoveCode = 13;

constexpr const char* kBugReportClass = "libBRDlg";
constexpr const char* kBugReportTitle = "Send Bug Report";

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
  for (const uint32_t id :
       {timer::kTrayHide, timer::kMonitor, timer::kPlay, timer::kPlayTimeLimit, timer::kElapsed,
        timer::kElapsedEnable, timer::kForeground, timer::kHintWait, timer::kPlayWait}) {
    view_.KillTimer(id);
  }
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
    MoveCursorTo(cursor.x, cursor.y - kAutoPlayCursorLift);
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
  if (on && !screen_.IsForeground()) screen_.BringToFront();
  if (on) {
    view_.ArmTimer(timer::kForeground, interval::kForegroundMs);
  } else {
    view_.KillTimer(timer::kForeground);
  }
  ShowAutoPlayState(on);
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
  const BoardText text = screen_.ReadBoardText();
  display_.SetBoard(text);
  UpdateStats(text);
  const MoveList list = engine_.GetMoves(text);
  if (SearchRunning()) {
    view_.ArmTimer(timer::kHintWait, interval::kEnginePollMs);
    return;
  }
  display_.SetMoves(list);
}

void CPlayerDlg::PlayStep() {
  const BoardText text = screen_.ReadBoardText();
  UpdateStats(text);
  display_.SetBoard(text);
  if (!ProgramSettings().AlwaysPlayAgain && IsEndOfGameText(text)) {
    ToggleAutoPlay();
    return;
  }
  m_ready = false;
  const MoveList list = engine_.GetMoves(text);
  if (SearchRunning()) {
    view_.ArmTimer(timer::kPlayWait, interval::kEnginePollMs);
    return;
  }
  m_ready = screen_.PlayActions(list);
  PlayFlags& flags = GlobalPlayFlags();
  if (flags.singleMoveMode && flags.autoPlay) {
    if (!list.empty() || Now() - singleMoveStart_ >= kSingleMoveGraceMs) ToggleAutoPlay();
  }
}

void CPlayerDlg::MonitorStep() {
  if (!GlobalPlayFlags().autoPlay) {
    const BoardText text = screen_.ReadBoardText();
    UpdateStats(text);
    display_.SetBoard(text);
    if (ProgramSettings().AlwaysHint) display_.SetMoves(engine_.GetMoves(text));
  }
  const char* state = SearchRunning()              ? kThinkingText
                      : GlobalPlayFlags().autoPlay ? kPlayingText
                                                   : kMonitoringText;
  SetStatus(kStateCell, state);
}

void CPlayerDlg::UpdateStats(const BoardText& text) {
  if (stats_.Update(text, screen_.IsForeground(), GlobalLocateState().winMark)) {
    SetStatus(kGamesCell, GamesText(stats_.Games()));
    SetStatus(kWinsCell, WinsText(stats_.Wins()));
  }
}

bool CPlayerDlg::BugReportWindowOpen() {
  Platform& port = Port();
  for (const WindowHandle window : port.TopLevelWindows()) {
    if (port.WindowClassName(window) == kBugReportClass &&
        port.WindowTitle(window) == kBugReportTitle) {
      return true;
    }
  }
  return false;
}

void CPlayerDlg::MonitorTick() {
  view_.KillTimer(timer::kMonitor);
  if (!BugReportWindowOpen()) {
    if (screen_.IsReady() || screen_.LocateGame()) {
      MonitorStep();
    } else if (!screen_.HasWindow()) {
      SetStatus(kStateCell, kGameNotFoundText);
    } else if (!screen_.IsReady()) {
      SetStatus(kStateCell,
                GlobalLocateState().zoomResetPending ? kSearchingAreaZoomText : kSearchingAreaText);
    }
  }
  view_.ArmTimer(timer::kMonitor, interval::kMonitorMs);
}

void CPlayerDlg::PlayTick() {
  view_.KillTimer(timer::kPlay);
  if (m_ready) PlayStep();
  if (!screen_.HasWindow() && GlobalPlayFlags().autoPlay) ToggleAutoPlay();
  WatchActivity();
  if (GlobalPlayFlags().autoPlay) view_.ArmTimer(timer::kPlay, PlayIntervalMs());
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
  if (m_showElapsed) SetStatus(kElapsedCell, ElapsedText(wallClock_() - m_autoPlayStart));
}

void CPlayerDlg::ForegroundTick() {
  view_.KillTimer(timer::kForeground);
  if (screen_.IsForeground() || IsMouseButtonDown(false)) {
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
    display_.SetBoard(text);
    display_.SetMoves(MoveList{kReadyMoveCode});
  }
}

void CPlayerDlg::PlayWaitTick() {
  if (SearchRunning()) return;
  view_.KillTimer(timer::kPlayWait);
  screen_.ReadBoardText();  // also refreshes the game's location
  if (MoveReady()) {
    if (GlobalPlayFlags().autoPlay) screen_.PlayActions(MoveList{kReadyMoveCode});
    if (GlobalPlayFlags().singleMoveMode) ToggleAutoPlay();
  }
  m_ready = true;
  if (GlobalPlayFlags().autoPlay) view_.ArmTimer(timer::kPlay, PlayIntervalMs());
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
  constexpr int32_t kButtons[] = {kAutoPlayButton, kShowHintButton, kPlayHintButton,
                                  kCollapseButton};
  Rect rects[4];
  for (int32_t i = 0; i < 4; ++i) rects[i] = view_.ButtonRect(kButtons[i]);
  SetCollapseOffset(kCollapseOffset);
  const bool collapse = IsExpanded();
  const int32_t shift = collapse ? -kCollapseOffset : kCollapseOffset;
  view_.ShowBoardDisplay(!collapse);
  for (int32_t i = 0; i < 4; ++i) {
    Rect moved = rects[i];
    moved.top += shift;
    moved.bottom += shift;
    view_.MoveButton(kButtons[i], moved);
  }
  view_.ResizeWindow(window.right - window.left, window.bottom - window.top + shift);
  EnableButton(kShowHintButton, !collapse && !GlobalPlayFlags().autoPlay);
  view_.SetButtonCaption(kCollapseButton, collapse ? "Expand" : "Collapse");
  SetExpanded(!collapse);
  ShowExpandedState(!collapse);
}

}  // namespace morvane
