#include "tools/morvane-sim/sim_dialog_view.h"

#include "app/dialog_layout.h"
#include "support/program_info.h"
#include "ui/bitmap_button.h"

namespace morvane {

SimDialogView::SimDialogView(SimPlatform& desktop, std::function<void()> beforeTimer)
    : desktop_(desktop), beforeTimer_(std::move(beforeTimer)) {
  SimWindowDesc dialog;
  dialog.className = "#32770";
  dialog.title = std::string(kProductCaption);
  dialog.rect = kWindowRect;
  window_ = desktop_.AddWindow(dialog);
  for (const int32_t id : kMainWindowButtons) {
    SimWindowDesc button;
    button.className = "Button";
    button.parent = window_;
    const Point place = ButtonPlace(id);
    button.rect = {kWindowRect.left + place.x, kWindowRect.top + place.y,
                   kWindowRect.left + place.x + kButtonWidth,
                   kWindowRect.top + place.y + kButtonHeight};
    buttons_[id] = desktop_.AddWindow(button);
  }
}

SimDialogView::~SimDialogView() {
  for (const auto& [id, armed] : timers_) {
    if (armed) desktop_.KillTimer(id);
  }
  desktop_.RemoveWindow(window_);
}

void SimDialogView::ArmTimer(uint32_t id, uint32_t intervalMs) {
  timers_[id] = true;
  desktop_.ArmTimer(id, intervalMs, [this, id] {
    if (beforeTimer_) beforeTimer_();
    if (dialog_ != nullptr && !closed_) dialog_->OnTimer(id);
  });
}

void SimDialogView::KillTimer(uint32_t id) {
  timers_[id] = false;
  desktop_.KillTimer(id);
}

WindowHandle SimDialogView::ButtonWindow(int32_t buttonId) {
  const auto found = buttons_.find(buttonId);
  return found == buttons_.end() ? kNoWindow : found->second;
}

void SimDialogView::HideToTray() {
  desktop_.SetWindowVisible(window_, false);
}

void SimDialogView::RestoreFromTray(bool makeForeground) {
  desktop_.SetWindowVisible(window_, true);
  desktop_.SetWindowMinimized(window_, false);
  if (makeForeground) desktop_.SetForegroundWindow(window_);
}

Rect SimDialogView::WindowRect() {
  Rect rect;
  desktop_.GetWindowRect(window_, rect);
  return rect;
}

Rect SimDialogView::ButtonRect(int32_t buttonId) {
  Rect rect;
  if (!desktop_.GetWindowRect(ButtonWindow(buttonId), rect)) return {};
  const Rect window = WindowRect();
  return {rect.left - window.left, rect.top - window.top, rect.right - window.left,
          rect.bottom - window.top};
}

void SimDialogView::MoveButton(int32_t buttonId, const Rect& rect) {
  const Rect window = WindowRect();
  desktop_.SetWindowRect(ButtonWindow(buttonId),
                         {window.left + rect.left, window.top + rect.top, window.left + rect.right,
                          window.top + rect.bottom});
}

void SimDialogView::ResizeWindow(int32_t width, int32_t height) {
  const Rect window = WindowRect();
  desktop_.SetWindowRect(window_,
                         {window.left, window.top, window.left + width, window.top + height});
}

void SimDialogView::SetTopmost(bool topmost, bool makeForeground) {
  if (makeForeground) desktop_.SetForegroundWindow(window_);
  if (SimWindowDesc* desc = desktop_.FindWindow(window_)) desc->topmost = topmost;
  desktop_.RaiseWindow(window_);
}

}  // namespace morvane
