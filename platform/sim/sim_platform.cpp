#include "platform/sim/sim_platform.h"

#include <algorithm>

namespace morvane {

WindowHandle SimPlatform::AddWindow(const SimWindowSpec& spec) {
  if (spec.parent != kNoWindow && windows_.count(spec.parent) == 0) return kNoWindow;
  WindowHandle handle = nextHandle_++;
  if (handle == kDesktopHandle) handle = nextHandle_++;
  windows_[handle] = spec;
  order_.insert(order_.begin(), handle);
  return handle;
}

void SimPlatform::RemoveWindow(WindowHandle window) {
  if (windows_.count(window) == 0) return;
  for (WindowHandle child : ChildrenOf(window)) RemoveWindow(child);
  windows_.erase(window);
  order_.erase(std::remove(order_.begin(), order_.end(), window), order_.end());
}

SimWindowSpec* SimPlatform::FindWindow(WindowHandle window) {
  auto it = windows_.find(window);
  return it == windows_.end() ? nullptr : &it->second;
}

void SimPlatform::RaiseWindow(WindowHandle window) {
  auto it = std::find(order_.begin(), order_.end(), window);
  if (it == order_.end()) return;
  order_.erase(it);
  order_.insert(order_.begin(), window);
}

std::vector<WindowHandle> SimPlatform::ChildrenOf(WindowHandle parent) const {
  std::vector<WindowHandle> children;
  for (WindowHandle handle : order_) {
    if (windows_.at(handle).parent == parent) children.push_back(handle);
  }
  return children;
}

std::vector<WindowHandle> SimPlatform::TopLevelWindows() {
  return ChildrenOf(kNoWindow);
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
  const SimWindowSpec* spec = FindWindow(window);
  return spec != nullptr && spec->visible;
}

bool SimPlatform::IsWindowMinimized(WindowHandle window) {
  const SimWindowSpec* spec = FindWindow(window);
  return spec != nullptr && spec->minimized;
}

std::string SimPlatform::WindowClassName(WindowHandle window) {
  const SimWindowSpec* spec = FindWindow(window);
  return spec != nullptr ? spec->className : std::string();
}

std::string SimPlatform::WindowTitle(WindowHandle window) {
  const SimWindowSpec* spec = FindWindow(window);
  return spec != nullptr ? spec->title : std::string();
}

bool SimPlatform::GetWindowRect(WindowHandle window, Rect& out) {
  if (window == kDesktopHandle) return NullPlatform::GetWindowRect(window, out);
  const SimWindowSpec* spec = FindWindow(window);
  if (spec == nullptr) return false;
  out = spec->rect;
  return true;
}

WindowHandle SimPlatform::WindowAt(WindowHandle parent, Point p) const {
  for (WindowHandle handle : ChildrenOf(parent)) {
    const SimWindowSpec& spec = windows_.at(handle);
    if (!spec.visible || spec.minimized) continue;
    const Rect& r = spec.rect;
    if (p.x < r.left || p.x >= r.right || p.y < r.top || p.y >= r.bottom) continue;
    const WindowHandle deeper = WindowAt(handle, p);
    return deeper != kNoWindow ? deeper : handle;
  }
  return kNoWindow;
}

WindowHandle SimPlatform::WindowFromPoint(Point screenPoint) {
  return WindowAt(kNoWindow, screenPoint);
}

WindowHandle SimPlatform::ParentWindow(WindowHandle window) {
  const SimWindowSpec* spec = FindWindow(window);
  return spec != nullptr ? spec->parent : kNoWindow;
}

bool SimPlatform::ResizeWindow(WindowHandle window, int32_t width, int32_t height) {
  SimWindowSpec* spec = FindWindow(window);
  if (spec == nullptr || width < 0 || height < 0) return false;
  spec->rect.right =
      static_cast<int32_t>(std::min<int64_t>(int64_t{spec->rect.left} + width, INT32_MAX));
  spec->rect.bottom =
      static_cast<int32_t>(std::min<int64_t>(int64_t{spec->rect.top} + height, INT32_MAX));
  return true;
}

bool SimPlatform::CaptureScreen(int32_t left, int32_t top, int32_t width, int32_t height,
                                uint8_t* pixels, int32_t stride) {
  ++captureCount_;
  if (screen_.IsEmpty() || pixels == nullptr || width <= 0 || height <= 0 ||
      stride < int64_t{width} * 4) {
    return false;
  }
  screen_.CopyBlock(left, top, width, height, pixels, stride);
  return !captureFails_;
}

}  // namespace morvane
