#include "platform/sim/sim_platform.h"

#include <algorithm>

#include "platform/windows_window_classes.h"

namespace morvane {
namespace {

int32_t Shifted(int32_t value, int64_t by) {
  return static_cast<int32_t>(std::clamp<int64_t>(value + by, INT32_MIN, INT32_MAX));
}

}  // namespace

WindowHandle SimPlatform::AddWindow(const SimWindowDesc& desc) {
  if (desc.parent != kNoWindow && windows_.count(desc.parent) == 0) return kNoWindow;
  WindowHandle handle = nextHandle_++;
  if (handle == kDesktopHandle) handle = nextHandle_++;
  windows_[handle] = desc;
  order_.push_back(handle);
  PlaceOnTop(handle);
  if (desc.parent == kNoWindow && desc.visible && !desc.minimized && !desc.unlisted) {
    foreground_ = handle;
  }
  return handle;
}

void SimPlatform::RemoveWindow(WindowHandle window) {
  if (windows_.count(window) == 0) return;
  for (WindowHandle child : ChildrenOf(window)) RemoveWindow(child);
  // Keep the content alive until the window's records are gone: its destructor may reach back.
  std::shared_ptr<SimWindowContent> content = windows_.at(window).content;
  windows_.erase(window);
  order_.erase(std::remove(order_.begin(), order_.end(), window), order_.end());
  if (capture_ == window) capture_ = kNoWindow;
  if (foreground_ == window) ChooseNewForeground();
}

SimWindowDesc* SimPlatform::FindWindow(WindowHandle window) {
  auto it = windows_.find(window);
  return it == windows_.end() ? nullptr : &it->second;
}

const SimWindowDesc* SimPlatform::FindWindow(WindowHandle window) const {
  auto it = windows_.find(window);
  return it == windows_.end() ? nullptr : &it->second;
}

void SimPlatform::PlaceOnTop(WindowHandle window) {
  auto it = std::find(order_.begin(), order_.end(), window);
  if (it == order_.end()) return;
  order_.erase(it);
  const SimWindowDesc& desc = windows_.at(window);
  // Above every sibling, except always-on-top ones when this window is not one of them.
  auto place = order_.begin();
  if (desc.parent == kNoWindow && !desc.topmost) {
    while (place != order_.end()) {
      const SimWindowDesc& other = windows_.at(*place);
      if (other.parent == kNoWindow && !other.topmost) break;
      ++place;
    }
  }
  order_.insert(place, window);
}

void SimPlatform::RaiseWindow(WindowHandle window) {
  PlaceOnTop(window);
}

bool SimPlatform::IsShown(WindowHandle window) const {
  auto it = windows_.find(window);
  return it != windows_.end() && it->second.visible && !it->second.minimized;
}

void SimPlatform::ChooseNewForeground() {
  foreground_ = kNoWindow;
  for (WindowHandle handle : ChildrenOf(kNoWindow)) {
    if (IsShown(handle) && !windows_.at(handle).unlisted) {
      foreground_ = handle;
      return;
    }
  }
}

WindowHandle SimPlatform::TopLevelOf(WindowHandle window) const {
  auto it = windows_.find(window);
  while (it != windows_.end() && it->second.parent != kNoWindow) {
    window = it->second.parent;
    it = windows_.find(window);
  }
  return it == windows_.end() ? kNoWindow : window;
}

bool SimPlatform::SetWindowRect(WindowHandle window, const Rect& rect) {
  SimWindowDesc* desc = FindWindow(window);
  if (desc == nullptr) return false;
  const int64_t dx = int64_t{rect.left} - desc->rect.left;
  const int64_t dy = int64_t{rect.top} - desc->rect.top;
  const bool resized =
      rect.right - int64_t{rect.left} != desc->rect.right - int64_t{desc->rect.left} ||
      rect.bottom - int64_t{rect.top} != desc->rect.bottom - int64_t{desc->rect.top};
  desc->rect = rect;
  if (dx != 0 || dy != 0) {
    for (WindowHandle child : Descendants(window)) {
      Rect& r = windows_.at(child).rect;
      r = {Shifted(r.left, dx), Shifted(r.top, dy), Shifted(r.right, dx), Shifted(r.bottom, dy)};
    }
  }
  if (resized && desc->content) {
    std::shared_ptr<SimWindowContent> content = desc->content;
    content->OnResize({rect.Width(), rect.Height()});
  }
  return true;
}

bool SimPlatform::MoveWindow(WindowHandle window, int32_t left, int32_t top) {
  const SimWindowDesc* desc = FindWindow(window);
  if (desc == nullptr) return false;
  const Rect& r = desc->rect;
  return SetWindowRect(window, {left, top, Shifted(left, int64_t{r.right} - r.left),
                                Shifted(top, int64_t{r.bottom} - r.top)});
}

void SimPlatform::SetWindowMinimized(WindowHandle window, bool minimized) {
  SimWindowDesc* desc = FindWindow(window);
  if (desc == nullptr) return;
  desc->minimized = minimized;
  if (minimized && foreground_ == window) ChooseNewForeground();
}

void SimPlatform::SetWindowVisible(WindowHandle window, bool visible) {
  SimWindowDesc* desc = FindWindow(window);
  if (desc == nullptr) return;
  desc->visible = visible;
  if (!visible && foreground_ == window) ChooseNewForeground();
}

void SimPlatform::SetWindowTitle(WindowHandle window, const std::string& title) {
  if (SimWindowDesc* desc = FindWindow(window)) desc->title = title;
}

std::vector<WindowHandle> SimPlatform::ChildrenOf(WindowHandle parent) const {
  std::vector<WindowHandle> children;
  for (WindowHandle handle : order_) {
    if (windows_.at(handle).parent == parent) children.push_back(handle);
  }
  return children;
}

std::vector<WindowHandle> SimPlatform::TopLevelWindows() {
  std::vector<WindowHandle> listed = ChildrenOf(kNoWindow);
  std::erase_if(listed, [&](WindowHandle handle) { return windows_.at(handle).unlisted; });
  return listed;
}

std::vector<WindowHandle> SimPlatform::Descendants(WindowHandle parent) {
  std::vector<WindowHandle> result;
  if (windows_.count(parent) == 0) return result;
  for (WindowHandle child : ChildrenOf(parent)) {
    result.push_back(child);
    std::vector<WindowHandle> below = Descendants(child);
    result.insert(result.end(), below.begin(), below.end());
  }
  return result;
}

bool SimPlatform::IsLiveWindow(WindowHandle window) {
  return window == kDesktopHandle || windows_.count(window) != 0;
}

bool SimPlatform::IsWindowVisible(WindowHandle window) {
  if (window == kDesktopHandle) return true;
  // A window shows only while it and every window above it in the family are visible.
  const SimWindowDesc* desc = FindWindow(window);
  if (desc == nullptr) return false;
  for (; desc != nullptr; desc = FindWindow(desc->parent)) {
    if (!desc->visible) return false;
  }
  return true;
}

bool SimPlatform::IsWindowMinimized(WindowHandle window) {
  const SimWindowDesc* desc = FindWindow(window);
  return desc != nullptr && desc->minimized;
}

WindowKind SimPlatform::KindOf(WindowHandle window) {
  return KindOfWindowClass(WindowClassName(window));
}

std::string SimPlatform::WindowClassName(WindowHandle window) {
  const SimWindowDesc* desc = FindWindow(window);
  return desc != nullptr ? desc->className : std::string();
}

std::string SimPlatform::WindowTitle(WindowHandle window) {
  const SimWindowDesc* desc = FindWindow(window);
  return desc != nullptr ? desc->title : std::string();
}

bool SimPlatform::GetWindowRect(WindowHandle window, Rect& out) {
  if (window == kDesktopHandle) return NullPlatform::GetWindowRect(window, out);
  const SimWindowDesc* desc = FindWindow(window);
  if (desc == nullptr) return false;
  out = desc->rect;
  return true;
}

WindowHandle SimPlatform::ForegroundWindow() {
  return windows_.count(foreground_) != 0 ? foreground_ : kNoWindow;
}

bool SimPlatform::SetForegroundWindow(WindowHandle window) {
  const WindowHandle top = TopLevelOf(window);
  if (top == kNoWindow || windows_.at(top).unlisted) return false;
  PlaceOnTop(top);
  foreground_ = top;
  return true;
}

WindowHandle SimPlatform::WindowAt(WindowHandle parent, Point p, bool listedOnly) const {
  for (WindowHandle handle : ChildrenOf(parent)) {
    const SimWindowDesc& desc = windows_.at(handle);
    if (!desc.visible || desc.minimized || (listedOnly && desc.unlisted)) continue;
    const Rect& r = desc.rect;
    if (p.x < r.left || p.x >= r.right || p.y < r.top || p.y >= r.bottom) continue;
    const WindowHandle deeper = WindowAt(handle, p, listedOnly);
    return deeper != kNoWindow ? deeper : handle;
  }
  return kNoWindow;
}

WindowHandle SimPlatform::WindowFromPoint(Point screenPoint) {
  return WindowAt(kNoWindow, screenPoint, true);
}

WindowHandle SimPlatform::ParentWindow(WindowHandle window) {
  const SimWindowDesc* desc = FindWindow(window);
  return desc != nullptr ? desc->parent : kNoWindow;
}

bool SimPlatform::ResizeWindow(WindowHandle window, int32_t width, int32_t height) {
  const SimWindowDesc* desc = FindWindow(window);
  if (desc == nullptr || width < 0 || height < 0 || desc->sizeLocked) return false;
  width = std::max(width, desc->minSize.width);
  height = std::max(height, desc->minSize.height);
  const Rect& r = desc->rect;
  return SetWindowRect(window, {r.left, r.top, Shifted(r.left, width), Shifted(r.top, height)});
}

void SimPlatform::CollectDrawItems(WindowHandle parent, const Rect& clip,
                                   std::vector<SimDrawItem>& out) const {
  const std::vector<WindowHandle> children = ChildrenOf(parent);
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    const SimWindowDesc& desc = windows_.at(*it);
    if (!desc.visible || desc.minimized) continue;
    const Rect inside = Intersection(desc.rect, clip);
    if (inside.left >= inside.right || inside.top >= inside.bottom) continue;
    out.push_back({*it, desc.rect, inside, desc.content.get()});
    CollectDrawItems(*it, inside, out);
  }
}

const SimScreen& SimPlatform::ComposedScreen() {
  std::vector<SimDrawItem> items;
  const Size size = screen_.GetSize();
  CollectDrawItems(kNoWindow, Rect{0, 0, size.width, size.height}, items);
  for (const SimDrawItem& item : items) {
    if (item.content != nullptr && item.content->NeedsPaint()) InvalidateWindow(item.handle);
  }
  return compositor_.Compose(screen_, items);
}

bool SimPlatform::CaptureScreen(int32_t left, int32_t top, int32_t width, int32_t height,
                                uint8_t* pixels, int32_t stride) {
  ++captureCount_;
  if (screen_.IsEmpty() || pixels == nullptr || width <= 0 || height <= 0 ||
      stride < int64_t{width} * 4) {
    return false;
  }
  ComposedScreen().CopyBlock(left, top, width, height, pixels, stride);
  return !captureFails_;
}

bool SimPlatform::OpenUrl(const std::string& url) {
  if (url.empty()) return false;
  openedUrls_.push_back(url);
  return urlsOpen_;
}

bool SimPlatform::PlayWavAsync(const std::string& path) {
  if (path.empty()) return false;
  playedSounds_.push_back(path);
  return soundsPlay_;
}

bool SimPlatform::HoldAwake(const std::string& reason) {
  if (!awakeOffered_) return false;
  if (awakeHeld_) return true;
  awakeHeld_ = true;
  awakeRecords_.push_back({true, reason, clock_.TickCount()});
  return true;
}

void SimPlatform::ReleaseAwake() {
  if (!awakeHeld_) return;
  awakeHeld_ = false;
  awakeRecords_.push_back({false, {}, clock_.TickCount()});
}

}  // namespace morvane
