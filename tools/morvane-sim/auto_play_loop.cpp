#include "tools/morvane-sim/auto_play_loop.h"

#include "engine/engine_state.h"
#include "engine/play_flags.h"
#include "platform/port.h"
#include "tools/morvane-sim/game_tally.h"

namespace morvane {
namespace {

constexpr int32_t kMoveReadyCode = 13;

bool SearchRunning() {
  return EngineGlobals().searchRunning.load(std::memory_order_acquire) != 0;
}

bool MoveReady() {
  const Point move = SharedBoard().movePoint.Load();
  return move.x >= 0 && move.y >= 0;
}

}  // namespace

AutoPlayLoop::AutoPlayLoop(GameScreen& screen, Engine& engine, int32_t playSpeed, Hooks hooks)
    : screen_(screen), engine_(engine), playSpeed_(playSpeed), hooks_(std::move(hooks)) {
  screen_.SetPlaySpeed(playSpeed_);
}

AutoPlayLoop::~AutoPlayLoop() {
  Stop();
  Port().KillTimer(kPlayWaitTimer);
}

bool AutoPlayLoop::Start() {
  if (Running()) return true;
  if (!screen_.LocateGame()) return false;
  PlayFlags& flags = GlobalPlayFlags();
  flags.autoPlay = true;
  flags.singleMoveMode = false;
  if (!screen_.IsForeground()) screen_.BringToFront();
  ArmPlayTick(kFirstPlayTickMs);
  return true;
}

void AutoPlayLoop::Stop() {
  PlayFlags& flags = GlobalPlayFlags();
  flags.autoPlay = false;
  flags.singleMoveMode = false;
  Port().KillTimer(kPlayTimer);
}

bool AutoPlayLoop::Running() const {
  return GlobalPlayFlags().autoPlay;
}

void AutoPlayLoop::ArmPlayTick(uint32_t ms) {
  Port().ArmTimer(kPlayTimer, ms, [this] { PlayTick(); });
}

void AutoPlayLoop::PlayTick() {
  Port().KillTimer(kPlayTimer);
  if (ready_) PlayStep();
  if (!screen_.HasWindow()) Stop();
  if (Running()) ArmPlayTick(static_cast<uint32_t>(playSpeed_) * kPlayTickUnitMs);
}

void AutoPlayLoop::PlayStep() {
  const BoardText text = screen_.ReadBoardText();
  if (hooks_.onStepRead) hooks_.onStepRead(text);
  if (!Running()) return;  // a hook switched auto-play off
  if (!alwaysPlayAgain_ && text.size() > kEndOfGamePosition && text[kEndOfGamePosition] == 'X') {
    Stop();
    return;
  }
  ready_ = false;
  const MoveList list = engine_.GetMoves(text);
  if (SearchRunning()) {
    Port().ArmTimer(kPlayWaitTimer, kEnginePollMs, [this] { PlayWait(); });
    return;
  }
  if (hooks_.onPlayed) hooks_.onPlayed(list);
  ready_ = screen_.PlayActions(list);
}

void AutoPlayLoop::PlayWait() {
  if (hooks_.onPoll) hooks_.onPoll();
  if (SearchRunning()) return;
  Port().KillTimer(kPlayWaitTimer);
  const BoardText text = screen_.ReadBoardText();
  if (hooks_.onWaitRead) hooks_.onWaitRead(text);
  if (MoveReady() && Running()) {
    const MoveList list{kMoveReadyCode};
    if (hooks_.onPlayed) hooks_.onPlayed(list);
    screen_.PlayActions(list);
  }
  ready_ = true;
  if (Running()) ArmPlayTick(static_cast<uint32_t>(playSpeed_) * kPlayTickUnitMs);
}

}  // namespace morvane
