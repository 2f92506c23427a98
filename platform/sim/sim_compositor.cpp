#include "platform/sim/sim_compositor.h"

#include <algorithm>
#include <cstring>

namespace morvane {
namespace {

// The block of a window that can reach the screen, in the window's own coordinates.
Rect KeptBlock(const Rect& windowRect, Size screen) {
  const Rect onScreen = Intersection(windowRect, Rect{0, 0, screen.width, screen.height});
  if (onScreen.Empty()) return {};
  return {onScreen.left - windowRect.left, onScreen.top - windowRect.top,
          onScreen.right - windowRect.left, onScreen.bottom - windowRect.top};
}

Size SizeOf(const Rect& r) {
  return {std::max(0, r.Width()), std::max(0, r.Height())};
}

}  // namespace

void SimCompositor::AddDamage(const Rect& r) {
  if (r.Empty()) return;
  if (damage_.Empty()) {
    damage_ = r;
    return;
  }
  damage_ = {std::min(damage_.left, r.left), std::min(damage_.top, r.top),
             std::max(damage_.right, r.right), std::max(damage_.bottom, r.bottom)};
}

const SimScreen& SimCompositor::Compose(const SimScreen& background,
                                        const std::vector<SimDrawItem>& items) {
  const Size screen = background.GetSize();
  if (composed_.GetSize() != screen) {
    composed_.Resize(screen.width, screen.height);
    forceFull_ = true;
  }
  if (background.Version() != backgroundVersion_) {
    backgroundVersion_ = background.Version();
    forceFull_ = true;
  }

  // Windows that went away leave damage where they showed.
  std::set<WindowHandle> present;
  for (const SimDrawItem& item : items) present.insert(item.handle);
  for (auto it = placed_.begin(); it != placed_.end();) {
    if (present.count(it->first) == 0) {
      if (it->second.drawn) AddDamage(it->second.clip);
      it = placed_.erase(it);
    } else {
      ++it;
    }
  }

  for (std::size_t i = 0; i < items.size(); ++i) {
    const SimDrawItem& item = items[i];
    auto found = placed_.find(item.handle);
    const bool isNew = found == placed_.end();
    Placed& placed = isNew ? placed_[item.handle] : found->second;
    const bool drawn = item.content != nullptr;
    const bool moved = isNew || placed.rect != item.rect || placed.clip != item.clip ||
                       placed.index != i || placed.drawn != drawn;
    const Size size = SizeOf(item.rect);
    const Rect kept = KeptBlock(item.rect, screen);
    const bool repaint =
        drawn && (isNew || invalid_.count(item.handle) != 0 || !placed.drawn ||
                  placed.canvas.WindowSize() != size || placed.canvas.Kept() != kept);
    if (moved) {
      if (placed.drawn) AddDamage(placed.clip);
      if (drawn) AddDamage(item.clip);
    }
    placed.rect = item.rect;
    placed.clip = item.clip;
    placed.index = i;
    placed.drawn = drawn;
    if (repaint) {
      placed.canvas.Reset(size, kept);
      if (!kept.Empty()) item.content->Paint(placed.canvas);
      ++paintCount_;
      AddDamage(item.clip);
    }
    if (!drawn) placed.canvas.Reset({}, {});
  }
  invalid_.clear();

  if (forceFull_) damage_ = {0, 0, screen.width, screen.height};
  forceFull_ = false;
  damage_ = Intersection(damage_, Rect{0, 0, screen.width, screen.height});
  if (!damage_.Empty()) Recompose(background, items);
  damage_ = {};
  return composed_;
}

void SimCompositor::Recompose(const SimScreen& background, const std::vector<SimDrawItem>& items) {
  const Rect& d = damage_;
  const std::size_t width = static_cast<std::size_t>(d.Width());
  composedPixels_ += width * static_cast<std::size_t>(d.Height());
  // Windows are opaque: drawing starts at the highest one that covers the whole damaged block.
  std::size_t first = 0;
  bool covered = false;
  for (std::size_t i = items.size(); i-- > 0;) {
    const Rect& c = items[i].clip;
    if (items[i].content != nullptr && c.left <= d.left && c.top <= d.top && c.right >= d.right &&
        c.bottom >= d.bottom) {
      first = i;
      covered = true;
      break;
    }
  }
  if (!covered) {
    for (int32_t y = d.top; y < d.bottom; ++y) {
      std::memcpy(composed_.MutableRow(y) + d.left, background.Row(y) + d.left, width * 4);
    }
  }
  for (std::size_t i = first; i < items.size(); ++i) {
    const SimDrawItem& item = items[i];
    if (item.content == nullptr) continue;
    const Rect area = Intersection(item.clip, d);
    if (area.Empty()) continue;
    const SimCanvas& canvas = placed_.at(item.handle).canvas;
    // The clip lies on the screen and inside the window, so inside the canvas's kept block.
    const std::size_t count = static_cast<std::size_t>(area.Width());
    const int32_t column = area.left - item.rect.left;
    for (int32_t y = area.top; y < area.bottom; ++y) {
      const uint32_t* source = canvas.Row(y - item.rect.top) + (column - canvas.Kept().left);
      std::memcpy(composed_.MutableRow(y) + area.left, source, count * 4);
    }
  }
}

}  // namespace morvane
