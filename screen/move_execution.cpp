// Playing a move list with the mouse: a control is clicked inside its region; the engine's move is
// a click (discard), two clicks (bonus removal) or a drag (move into an empty pile, marked-card
// move). The user's own hand comes first, and the list stops as soon as auto-play is off or the
// game leaves the foreground.
#include "engine/board.h"
#include "engine/play_flags.h"
#include "input/message_wait.h"
#include "input/mouse_input.h"
#include "platform/port.h"
#include "screen/game_screen.h"

namespace morvane {
namespace {

constexpr int32_t kMoveCode = 13;
constexpr int32_t kLastRegionCode = 12;
constexpr uint32_t kPauseUnitMs = 301;

constexpr int32_t kPrimaryButton = 0;
constexpr uint32_t kClickRestoreDelayMs = 20;
constexpr uint32_t kClickHoldMs = 8;
constexpr uint32_t kSettleMs = 20;

constexpr uint32_t kBonusClickDelayMs = 50;
constexpr uint32_t kBonusAfterClicksMs = 500;
constexpr uint32_t kBonusAfterCursorMs = 1500;

constexpr int32_t kDragSteps = 15;
constexpr uint32_t kDragStepDelayMs = 5;
constexpr uint32_t kDragDelayMs = 20;

bool IsUnset(Point p) {
  return (p.x == -1 && p.y == -1) || (p.x == 0 && p.y == 0);
}

// The 7 x 7 box around a point that a click lands in.
InclusiveRect BoxOf(Point p) {
  return {p.x - 3, p.y - 3, p.x + 3, p.y + 3};
}

bool IsInside(WindowHandle window, const InclusiveRect& r) {
  return IsInsideWindow(window, r.left, r.top) && IsInsideWindow(window, r.right, r.bottom);
}

void Click(WindowHandle window, const InclusiveRect& rect) {
  ClickInRect(window, rect, kPrimaryButton, true, kClickRestoreDelayMs, 0, kClickHoldMs);
}

}  // namespace

bool GameScreen::PlayActions(const std::vector<int32_t>& actions) {
  if (!IsReady() || IsMouseButtonDown(false) || actions.empty()) return true;
  for (std::size_t i = 0; i < actions.size(); ++i) {
    if (!GlobalPlayFlags().autoPlay) return true;
    if (!IsForeground()) return true;
    PerformAction(actions[i]);
    if (i + 1 < actions.size()) {
      WaitWithMessages(static_cast<uint32_t>(playSpeed_) * kPauseUnitMs);
    }
  }
  return true;
}

void GameScreen::PerformAction(int32_t code) {
  if (code == kMoveCode) {
    PerformMove();
    return;
  }
  if (code < 0 || code > kLastRegionCode) return;
  const InclusiveRect& region = regions[code];
  if (IsInside(window, region)) Click(window, region);
}

void GameScreen::PerformMove() {
  SharedBoardState& shared = SharedBoard();
  // Both points are read before the first wait: the engine may write them meanwhile.
  const Point m = shared.movePoint.Load();
  const Point t = shared.targetPoint.Load();
  const Point bonus = shared.bonusPoint;
  if (IsUnset(m) || !IsInside(window, BoxOf(m))) return;

  if (IsUnset(t)) {
    Click(window, BoxOf(m));
    WaitWithMessages(kSettleMs);
    return;
  }
  if (!IsInside(window, BoxOf(t))) {
    WaitWithMessages(kSettleMs);
    return;
  }
  if (m == bonus) {
    const Point saved = Port().CursorPosition();
    ClickInRect(window, BoxOf(m), kPrimaryButton, false, kBonusClickDelayMs, kBonusClickDelayMs,
                kClickHoldMs);
    ClickInRect(window, BoxOf(t), kPrimaryButton, false, kBonusClickDelayMs, kBonusClickDelayMs,
                kClickHoldMs);
    WaitWithMessages(kBonusAfterClicksMs);
    PlaceCursorAt(saved.x, saved.y);
    WaitWithMessages(kBonusAfterCursorMs);
    WaitWithMessages(kSettleMs);
    return;
  }
  DragMouse(window, m.x, m.y, t.x, t.y, kDragSteps, kPrimaryButton, true, kDragStepDelayMs,
            kDragDelayMs, kDragDelayMs, kDragDelayMs);
  WaitWithMessages(kSettleMs);
}

}  // namespace morvane
