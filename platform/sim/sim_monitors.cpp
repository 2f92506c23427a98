// The simulated desktop's monitors: their bounds, work areas and scales, and the screen block that
// holds them all.
#include <algorithm>

#include "platform/monitor_layout.h"
#include "platform/sim/sim_platform.h"

namespace morvane {

bool SimPlatform::SetMonitors(std::vector<MonitorInfo> monitors) {
  if (monitors.empty()) return false;
  Rect all = monitors.front().bounds;
  for (const MonitorInfo& m : monitors) {
    if (m.bounds.Empty()) return false;
    all = {std::min(all.left, m.bounds.left), std::min(all.top, m.bounds.top),
           std::max(all.right, m.bounds.right), std::max(all.bottom, m.bounds.bottom)};
  }
  const int64_t width = int64_t{all.right} - all.left;
  const int64_t height = int64_t{all.bottom} - all.top;
  if (width > SimScreen::kMaxSide || height > SimScreen::kMaxSide) return false;
  // Every top-level window's scale before, so that contents hear of a change.
  std::vector<std::pair<WindowHandle, int32_t>> before;
  for (const auto& [handle, desc] : windows_) {
    if (desc.parent == kNoWindow) before.emplace_back(handle, ScaleAt(desc.rect));
  }
  monitors_ = std::move(monitors);
  origin_ = {all.left, all.top};
  screen_.Resize(static_cast<int32_t>(width), static_cast<int32_t>(height));
  compositor_.InvalidateAll();
  for (const auto& [handle, scale] : before) {
    SimWindowDesc* desc = FindWindow(handle);
    if (desc == nullptr || !desc->content) continue;
    const int32_t now = ScaleAt(desc->rect);
    if (now != scale) desc->content->OnDisplayScale(now);
  }
  return true;
}

int32_t SimPlatform::ScaleAt(const Rect& rect) const {
  if (monitors_.empty()) return displayScalePercent_;
  const int index = MonitorOf(monitors_, rect);
  return monitors_[static_cast<std::size_t>(index)].scalePercent;
}

int32_t SimPlatform::DisplayScalePercent(WindowHandle window) {
  if (monitors_.empty()) return displayScalePercent_;
  const SimWindowDesc* desc = FindWindow(TopLevelOf(window));
  if (desc == nullptr) return Monitors().front().scalePercent;
  return ScaleAt(desc->rect);
}

std::vector<MonitorInfo> SimPlatform::Monitors() {
  if (!monitors_.empty()) return monitors_;
  const Size size = screen_.GetSize();
  const Rect whole{0, 0, size.width, size.height};
  return {{whole, whole, displayScalePercent_, true}};
}

Rect SimPlatform::WorkArea(WindowHandle window) {
  const std::vector<MonitorInfo> monitors = Monitors();
  const SimWindowDesc* desc = FindWindow(TopLevelOf(window));
  if (desc == nullptr) return monitors.front().workArea;
  return WorkAreaOf(monitors, desc->rect, monitors.front().workArea);
}

}  // namespace morvane
