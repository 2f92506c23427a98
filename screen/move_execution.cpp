// Playing a move list with the mouse: a control is clicked inside its region; the engine's move is
// a click (discard), two clicks (bonus removal) or a drag (move into an empty pile, marked-card
// move). The user's own hand comes first, and the list stops as soon as auto-play is off or the
// game leaves the foreground. Every press and release first asks the window under its point: a
// window that popped up over the game never gets one of them.
#include "engine/board.h"
#include "engine/play_flags.h"
#include "input/message_wait.h"
#include "input/mouse_input.h"
#include "platform/monitor_layout.h"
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

}  // namespace

bool GameScreen::IsPagePoint(Point screenPoint) const {
  if (window == kNoWindow) return false;
  Platform& port = Port();
  // Any monitor's pixel will do: one left of or above the primary has negative coordinates.
  if (MonitorAt(port.Monitors(), screenPoint) < 0) return false;
  const WindowHandle under = port.WindowFromPoint(screenPoint);
  if (under == kNoWindow || TopLevelOf(under) != window) return false;
  const WindowHandle page = FindPageChild(window);
  if (page == kNoWindow) return true;
  // The page child or a window of its own inside it.
  for (WindowHandle w = under; w != kNoWindow && w != window; w = port.ParentWindow(w)) {
    if (w == page) return true;
  }
  return false;
}

bool GameScreen::PlayActions(const std::vector<int32_t>& actions) {
  if (!IsReady() || IsMouseButtonDown(false) || actions.empty()) return true;
  for (std::size_t i = 0; i < actions.size(); ++i) {
    if (!GlobalPlayFlags().autoPlay) return true;
    if (!IsForeground()) return true;
    if (!PerformAction(actions[i])) return true;
    if (i + 1 < actions.size()) {
      WaitWithMessages(static_cast<uint32_t>(playSpeed_) * kPauseUnitMs);
    }
  }
  return true;
}

bool GameScreen::Click(const InclusiveRect& rect) {
  const bool pressed = ClickInRect(window, rect, kPrimaryButton, true, kClickRestoreDelayMs, 0,
                                   kClickHoldMs, [this](Point p) { return IsPagePoint(p); });
  if (pressed) ++pressCount_;
  return pressed;
}

bool GameScreen::PerformAction(int32_t code) {
  if (code == kMoveCode) return PerformMove();
  if (code < 0 || code > kLastRegionCode) return true;
  const InclusiveRect& region = regions[code];
  if (IsInside(window, region)) return Click(region);
  return true;
}

bool GameScreen::PerformMove() {
  SharedBoardState& shared = SharedBoard();
  // Both points are read before the first wait: the engine may write them meanwhile.
  const Point m = shared.movePoint.Load();
  const Point t = shared.targetPoint.Load();
  const Point bonus = shared.bonusPoint;
  if (IsUnset(m) || !IsInside(window, BoxOf(m))) return true;
  const PointCheck onPage = [this](Point p) { return IsPagePoint(p); };

  if (IsUnset(t)) {
    const bool pressed = Click(BoxOf(m));
    WaitWithMessages(kSettleMs);
    return pressed;
  }
  if (!IsInside(window, BoxOf(t))) {
    WaitWithMessages(kSettleMs);
    return true;
  }
  if (m == bonus) {
    const Point saved = Port().CursorPosition();
    bool pressed = ClickInRect(window, BoxOf(m), kPrimaryButton, false, kBonusClickDelayMs,
                               kBonusClickDelayMs, kClickHoldMs, onPage);
    if (pressed) {
      ++pressCount_;
      // The second click only while the page still shows under it (the dialog's messages may run
      // between the two).
      pressed = ClickInRect(window, BoxOf(t), kPrimaryButton, false, kBonusClickDelayMs,
                            kBonusClickDelayMs, kClickHoldMs, onPage);
      if (pressed) ++pressCount_;
    }
    WaitWithMessages(kBonusAfterClicksMs);
    PlaceCursorAt(saved.x, saved.y);
    WaitWithMessages(kBonusAfterCursorMs);
    WaitWithMessages(kSettleMs);
    return pressed;
  }
  const bool pressed =
      DragMouse(window, m.x, m.y, t.x, t.y, kDragSteps, kPrimaryButton, true, kDragStepDelayMs,
                kDragDelayMs, kDragDelayMs, kDragDelayMs, onPage);
  if (pressed) ++pressCount_;
  WaitWithMessages(kSettleMs);
  return pressed;
}

}  // namespace morvane
