// The simulated desktop's pointer and keyboard: where each event goes.
#include <algorithm>

#include "platform/sim/sim_platform.h"

namespace morvane {
namespace {

MouseButton Logical(MouseButton physical, bool swapped) {
  if (!swapped) return physical;
  if (physical == MouseButton::kLeft) return MouseButton::kRight;
  if (physical == MouseButton::kRight) return MouseButton::kLeft;
  return physical;
}

}  // namespace

void SimPlatform::Record(SimInputRecord record) {
  record.point = pointer_;
  record.tick = clock_.TickCount();
  injected_.push_back(record);
}

bool SimPlatform::RefusesInjected(WindowHandle window) const {
  const WindowHandle top = TopLevelOf(window);
  const SimWindowDesc* desc = FindWindow(top);
  return desc != nullptr && desc->refusesInjectedInput;
}

void SimPlatform::DeliverMouse(WindowHandle target, SimMouseEvent event, bool injected) {
  if (injected && RefusesInjected(target)) return;
  SimWindowDesc* desc = FindWindow(target);
  if (desc == nullptr || !desc->content) return;
  event.screenPoint = pointer_;
  event.windowPoint = {pointer_.x - desc->rect.left, pointer_.y - desc->rect.top};
  event.primaryDown =
      buttonsDown_.count(buttonsSwapped_ ? MouseButton::kRight : MouseButton::kLeft) != 0;
  std::shared_ptr<SimWindowContent> content = desc->content;
  if (content->OnMouse(event)) InvalidateWindow(target);
}

void SimPlatform::Move(int32_t x, int32_t y, bool injected) {
  const Size size = screen_.GetSize();
  if (size.width > 0 && size.height > 0) {
    x = std::clamp(x, 0, size.width - 1);
    y = std::clamp(y, 0, size.height - 1);
  }
  pointer_ = {x, y};
  if (injected)
    Record({SimInputRecord::Kind::kMove, {}, MouseButton::kLeft, 0, false, 0, kNoWindow});
  const WindowHandle target = capture_ != kNoWindow ? capture_ : InputWindowAt(pointer_);
  SimMouseEvent event;
  event.kind = SimMouseEvent::Kind::kMove;
  DeliverMouse(target, event, injected);
}

void SimPlatform::PlaceCursor(int32_t x, int32_t y) {
  Move(x, y, false);
  placements_.push_back(pointer_);
}

void SimPlatform::Button(MouseButton physical, bool down, bool injected) {
  if (injected) Record({SimInputRecord::Kind::kButton, {}, physical, 0, down, 0, kNoWindow});
  const bool wasDown = buttonsDown_.count(physical) != 0;
  if (down) {
    buttonsDown_.insert(physical);
  } else {
    buttonsDown_.erase(physical);
  }
  if (wasDown == down) return;  // a repeated down or an up without a down reaches no window

  SimMouseEvent event;
  event.kind = down ? SimMouseEvent::Kind::kDown : SimMouseEvent::Kind::kUp;
  event.button = Logical(physical, buttonsSwapped_);
  WindowHandle target = pressCapture_ ? capture_ : kNoWindow;
  if (down && target == kNoWindow) {
    target = InputWindowAt(pointer_);
    capture_ = target;
    // A press activates the window it falls on, as clicking a window does (input that the
    // window refuses does not reach it).
    const WindowHandle top = TopLevelOf(target);
    if (top != kNoWindow && top != ForegroundWindow() && !(injected && RefusesInjected(top))) {
      SetForegroundWindow(top);
    }
  }
  if (target == kNoWindow && !down) target = InputWindowAt(pointer_);
  if (injected && !(RefusesInjected(target))) injected_.back().window = target;
  DeliverMouse(target, event, injected);
  if (buttonsDown_.empty()) capture_ = kNoWindow;
}

void SimPlatform::PressKey(KeyCode key, bool down, bool injected) {
  if (injected)
    Record({SimInputRecord::Kind::kKey, {}, MouseButton::kLeft, key, down, 0, kNoWindow});
  if (down) {
    keysDown_.insert(key);
  } else {
    keysDown_.erase(key);
  }
  const WindowHandle target = ForegroundWindow();
  if (injected && RefusesInjected(target)) return;
  SimWindowDesc* desc = FindWindow(target);
  if (desc == nullptr || !desc->content) return;
  SimKeyEvent event;
  event.key = key;
  event.down = down;
  // The generic Control key and its left and right variants.
  event.controlDown =
      IsKeyDown(kKeyControl) || IsKeyDown(kKeyLeftControl) || IsKeyDown(kKeyRightControl);
  std::shared_ptr<SimWindowContent> content = desc->content;
  if (content->OnKey(event)) InvalidateWindow(target);
}

}  // namespace morvane
