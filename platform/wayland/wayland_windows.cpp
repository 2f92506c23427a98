// Windows on a sway desktop, read from and acted on through sway's IPC, or on KWin, read from
// the plasma window list and moved by scripts. Handles are sway's container ids or KWin's window
// numbers; a Chromium window's page area is a child that sway does not have, with the
// browser's id and a tag bit above the 32 bits that container ids use (as on X11).
//
// Through the desktop portal (GNOME) there is no window list: one window stands for the game's page
// where the screen shows it, else for the whole monitor (gnome/page_window.h), with the page as its
// child once located. It is taken to be the foreground window (the portal cannot tell) and cannot
// be raised, moved or resized.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "platform/wayland/gnome/page_window.h"
#include "platform/wayland/gnome/portal_screen.h"
#include "platform/wayland/kwin_bus.h"
#include "platform/wayland/kwin_logic.h"
#include "platform/wayland/wayland_browser.h"
#include "platform/wayland/wayland_connection.h"
#include "platform/wayland/wayland_platform.h"

namespace morvane::wayland {
namespace {

constexpr WindowHandle kPageChildTag = WindowHandle{1} << 32;
constexpr WindowHandle kIdMask = 0xFFFFFFFFu;
// The whole screen: no container has this id.
constexpr WindowHandle kDesktopHandle = WindowHandle{1} << 33;
// A read of the window tree answers for this long: one tick of Morvane asks many questions.
constexpr uint64_t kTreeLifetimeMs = 30;
// First page row of a tabbed Chromium window at scale 1 until its pixels have shown it.
constexpr int32_t kDefaultChromiumPageTop = 87;
constexpr int32_t kPageTopSearchRows = 300;

bool IsPageChild(WindowHandle handle) {
  return (handle & ~kIdMask) == kPageChildTag && (handle & kIdMask) != 0;
}
int64_t IdOf(WindowHandle handle) {
  if (IsPageChild(handle) || (handle & ~kIdMask) == 0) {
    return static_cast<int64_t>(handle & kIdMask);
  }
  return 0;
}
bool IsChromium(const SwayWindow& window) {
  const BrowserKind kind = ClassifyAppId(window.appId);
  return kind == BrowserKind::kChromiumTabbed || kind == BrowserKind::kChromiumApp;
}

}  // namespace

bool WaylandPlatform::RefreshPortalWindow() {
  if (!portal_ || portal_->Poll() != PortalScreen::State::kSharing) return false;
  pageWindow_->Refresh(NowMs(), portal_->MonitorRect());
  return true;
}

std::optional<Rect> WaylandPlatform::FindPageIn(const Rect& area) {
  if (!options_.findPage || area.Empty()) return std::nullopt;
  const Size size{area.Width(), area.Height()};
  std::vector<uint8_t> pixels(static_cast<std::size_t>(size.width) * size.height * 4);
  if (!CaptureScreen(area.left, area.top, size.width, size.height, pixels.data(), size.width * 4)) {
    return std::nullopt;
  }
  const std::optional<Rect> found = options_.findPage(pixels.data(), size, size.width * 4);
  if (!found) return std::nullopt;
  return Rect{found->left + area.left, found->top + area.top, found->right + area.left,
              found->bottom + area.top};
}

const std::vector<SwayWindow>& WaylandPlatform::Windows() {
  const uint64_t now = NowMs();
  if (windowsFetchedMs_ != 0 && now - windowsFetchedMs_ < kTreeLifetimeMs) return windows_;
  if (sway_->IsOpen()) {
    const auto tree = sway_->Request(SwayMessage::kGetTree);
    windows_ = tree ? ParseSwayTree(*tree) : std::vector<SwayWindow>{};
  } else if (connection_->HasWindowList()) {
    windows_ = connection_->PlasmaWindows();
  } else {
    windows_.clear();
  }
  // The compositor places windows in logical units; the port counts the pixels of the output that
  // shows most of each window.
  const OutputLayout& layout = Layout();
  for (SwayWindow& w : windows_) {
    const std::size_t output = layout.OutputOfLogical(w.outer);
    w.outer = layout.ToPixels(w.outer, output);
    w.content = layout.ToPixels(w.content, output);
  }
  windowsFetchedMs_ = now;
  return windows_;
}

const SwayWindow* WaylandPlatform::Find(WindowHandle window) {
  const int64_t id = IdOf(window);
  if (id == 0) return nullptr;
  const auto& all = Windows();
  const auto it =
      std::find_if(all.begin(), all.end(), [&](const SwayWindow& w) { return w.id == id; });
  if (it == all.end()) return nullptr;
  if (IsPageChild(window) && !IsChromium(*it)) return nullptr;
  return &*it;
}

WindowHandle WaylandPlatform::DesktopWindow() {
  return kDesktopHandle;
}

std::vector<WindowHandle> WaylandPlatform::TopLevelWindows() {
  if (portal_) {
    if (!RefreshPortalWindow()) return {};
    return {pageWindow_->Handle()};
  }
  ForgetWindows();
  std::vector<WindowHandle> handles;
  for (const SwayWindow& w : Windows()) handles.push_back(static_cast<WindowHandle>(w.id));
  return handles;
}

std::vector<WindowHandle> WaylandPlatform::Descendants(WindowHandle parent) {
  std::vector<WindowHandle> children;
  if (portal_) {
    if (!RefreshPortalWindow()) return children;
    const WindowHandle page = pageWindow_->PageHandle();
    if (parent == kDesktopHandle) children.push_back(pageWindow_->Handle());
    if ((parent == kDesktopHandle || parent == pageWindow_->Handle()) && page != kNoWindow) {
      children.push_back(page);
    }
    return children;
  }
  if (parent == kDesktopHandle) {
    for (const SwayWindow& w : Windows()) {
      children.push_back(static_cast<WindowHandle>(w.id));
      if (IsChromium(w)) children.push_back(kPageChildTag | static_cast<WindowHandle>(w.id));
    }
    return children;
  }
  if (IsPageChild(parent)) return children;
  if (const SwayWindow* w = Find(parent); w != nullptr && IsChromium(*w)) {
    children.push_back(kPageChildTag | static_cast<WindowHandle>(w->id));
  }
  return children;
}

bool WaylandPlatform::IsLiveWindow(WindowHandle window) {
  if (portal_) {
    return window == kDesktopHandle ||
           (window != kNoWindow && RefreshPortalWindow() &&
            (window == pageWindow_->Handle() || window == pageWindow_->PageHandle()));
  }
  return window == kDesktopHandle || Find(window) != nullptr;
}

bool WaylandPlatform::IsWindowVisible(WindowHandle window) {
  if (window == kDesktopHandle) return true;
  if (portal_) return IsLiveWindow(window);
  const SwayWindow* w = Find(window);
  // A window in the scratchpad counts as shown, only minimised, as on other desktops.
  return w != nullptr && (w->visible || w->scratchpad);
}

bool WaylandPlatform::IsWindowMinimized(WindowHandle window) {
  if (portal_) return false;
  const SwayWindow* w = Find(window);
  return w != nullptr && w->scratchpad;
}

WindowKind WaylandPlatform::KindOf(WindowHandle window) {
  if (portal_) {
    // The page is taken to be shown by a Chromium-like browser: the zoom reset keys are the same
    // in every browser, and the page child is the whole window, so it is never resized.
    if (!IsLiveWindow(window) || window == kDesktopHandle) return {};
    if (window == pageWindow_->PageHandle()) return {.role = WindowRole::kBrowserPage};
    return {.browser = BrowserFamily::kChromium};
  }
  const SwayWindow* w = Find(window);
  if (w == nullptr) return {};
  if (IsPageChild(window)) return {.role = WindowRole::kBrowserPage};
  // The toolkit knows this program's own windows by ids of its own, which the compositor never
  // sees: they are known here by the process id, so that Morvane never takes its own window for
  // the browser.
  if (w->pid == getpid()) return {.role = WindowRole::kNeverGame};
  return {.browser = x11::FamilyOf(ClassifyAppId(w->appId))};
}

std::string WaylandPlatform::AppIdOf(WindowHandle window) {
  const SwayWindow* w = IsPageChild(window) ? nullptr : Find(window);
  return w != nullptr ? w->appId : std::string();
}

std::string WaylandPlatform::WindowTitle(WindowHandle window) {
  if (portal_) {
    if (window != pageWindow_->Handle() || !IsLiveWindow(window)) return {};
    return pageWindow_->Located() ? "The game's page" : "The shared screen";
  }
  const SwayWindow* w = Find(window);
  if (w == nullptr || IsPageChild(window)) return {};
  return w->title;
}

bool WaylandPlatform::GetWindowRect(WindowHandle window, Rect& out) {
  if (window == kDesktopHandle) {
    const Size screen = ScreenSize();
    out = {0, 0, screen.width, screen.height};
    return true;
  }
  if (portal_) {
    if (!IsLiveWindow(window)) return false;
    out = pageWindow_->Bounds();
    return true;
  }
  const SwayWindow* w = Find(window);
  if (w == nullptr) return false;
  if (IsPageChild(window)) {
    const SwayWindow copy = *w;  // the page search may read the tree again
    return PageRect(copy, out);
  }
  out = w->outer;
  return true;
}

WindowHandle WaylandPlatform::ForegroundWindow() {
  if (portal_) return RefreshPortalWindow() ? pageWindow_->Handle() : kNoWindow;
  for (const SwayWindow& w : Windows()) {
    if (w.focused) return static_cast<WindowHandle>(w.id);
  }
  return kNoWindow;
}

bool WaylandPlatform::SetForegroundWindow(WindowHandle window) {
  if (portal_) return false;
  const SwayWindow* w = Find(window);
  if (w == nullptr) return false;
  const int64_t id = w->id;
  if (!sway_->IsOpen()) {
    if (!connection_->ActivatePlasmaWindow(id)) return false;
  } else {
    // A window in the scratchpad comes back with "scratchpad show"; focus raises a floating one.
    if (w->scratchpad && !RunOn(id, "scratchpad show")) return false;
    if (!RunOn(id, "focus")) return false;
  }
  return WaitUntil([&] { return ForegroundWindow() == static_cast<WindowHandle>(id); });
}

WindowHandle WaylandPlatform::WindowFromPoint(Point screenPoint) {
  if (portal_) {
    if (!RefreshPortalWindow() || !pageWindow_->Bounds().Contains(screenPoint)) return kNoWindow;
    return pageWindow_->Located() ? pageWindow_->PageHandle() : pageWindow_->Handle();
  }
  for (const SwayWindow& w : Windows()) {
    if (!w.visible || !w.outer.Contains(screenPoint)) continue;
    if (IsChromium(w)) {
      Rect page;
      const SwayWindow copy = w;
      if (PageRect(copy, page) && page.Contains(screenPoint)) {
        return kPageChildTag | static_cast<WindowHandle>(copy.id);
      }
      return static_cast<WindowHandle>(copy.id);
    }
    return static_cast<WindowHandle>(w.id);
  }
  return kNoWindow;
}

WindowHandle WaylandPlatform::ParentWindow(WindowHandle window) {
  if (portal_) {
    const bool page =
        window != kNoWindow && RefreshPortalWindow() && window == pageWindow_->PageHandle();
    return page ? pageWindow_->Handle() : kNoWindow;
  }
  if (IsPageChild(window) && Find(window) != nullptr) return window & kIdMask;
  return kNoWindow;
}

bool WaylandPlatform::ResizeWindow(WindowHandle window, int32_t width, int32_t height) {
  if (portal_) return false;
  const SwayWindow* w = Find(window);
  if (w == nullptr || IsPageChild(window) || width <= 0 || height <= 0) return false;
  const int64_t id = w->id;
  // The compositor sizes windows in logical units: on a scaled output the size in pixels is the
  // nearest it can show.
  const Rect current = Layout().ToLogical(w->outer);
  const double scale = Layout().Empty() ? 1.0 : Layout().Outputs()[OutputOf(*w)].scale;
  const auto logical = [&](int32_t pixels) {
    return std::max(1, static_cast<int32_t>(std::lround(pixels / scale)));
  };
  if (!sway_->IsOpen()) {
    const Rect frame{current.left, current.top, current.left + logical(width),
                     current.top + logical(height)};
    return SetKWinFrame(*w, frame);
  }
  if (w->fullscreen && !RunOn(id, "fullscreen disable")) return false;
  if (!w->floating) return false;
  // sway sizes the container; borders, where there are any, may be added or taken off: measure,
  // and ask again for the difference (three tries at most).
  width = logical(width);
  height = logical(height);
  int32_t askWidth = width;
  int32_t askHeight = height;
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (!RunOn(id, "resize set width " + std::to_string(askWidth) + " px height " +
                       std::to_string(askHeight) + " px")) {
      return false;
    }
    Rect now;
    const bool reached = WaitUntil([&] {
      const SwayWindow* again = Find(static_cast<WindowHandle>(id));
      if (again == nullptr) return false;
      now = Layout().ToLogical(again->outer);
      return now.Width() == width && now.Height() == height;
    });
    if (reached) return true;
    if (Find(static_cast<WindowHandle>(id)) == nullptr) return false;
    askWidth += width - now.Width();
    askHeight += height - now.Height();
    if (askWidth <= 0 || askHeight <= 0) return false;
  }
  return false;
}

bool WaylandPlatform::MoveWindow(WindowHandle window, int32_t left, int32_t top) {
  if (portal_) return false;
  const SwayWindow* w = Find(window);
  if (w == nullptr || IsPageChild(window)) return false;
  // The corner in logical units, through the output that is to show most of the window.
  const Rect frame =
      Layout().ToLogical({left, top, left + w->outer.Width(), top + w->outer.Height()});
  if (!sway_->IsOpen()) return SetKWinFrame(*w, frame);
  if (!w->floating) return false;
  const int64_t id = w->id;
  if (!RunOn(id, "move absolute position " + std::to_string(frame.left) + " px " +
                     std::to_string(frame.top) + " px")) {
    return false;
  }
  return WaitUntil([&] {
    const SwayWindow* again = Find(static_cast<WindowHandle>(id));
    if (again == nullptr) return false;
    const Rect now = Layout().ToLogical(again->outer);
    return now.left == frame.left && now.top == frame.top;
  });
}

bool WaylandPlatform::MoveOwnWindow(const std::string& title, int32_t left, int32_t top) {
  if (portal_) return false;
  ForgetWindows();
  for (const SwayWindow& w : Windows()) {
    if (w.pid == getpid() && w.title == title) {
      return MoveWindow(static_cast<WindowHandle>(w.id), left, top);
    }
  }
  return false;
}

std::size_t WaylandPlatform::OutputOf(const SwayWindow& window) {
  return Layout().OutputOfPixels(window.outer);
}

Rect WaylandPlatform::WorkArea(WindowHandle window) {
  if (portal_) return Platform::WorkArea(window);
  const OutputLayout& layout = Layout();
  if (layout.Empty()) return Platform::WorkArea(window);
  const SwayWindow* w = window == kDesktopHandle ? nullptr : Find(window);
  const std::size_t output = w != nullptr ? OutputOf(*w) : layout.PrimaryIndex();
  const WaylandOutput& o = layout.Outputs()[output];
  return o.usable.Empty() ? layout.PixelRect(output) : layout.ToPixels(o.usable, output);
}

std::vector<MonitorInfo> WaylandPlatform::Monitors() {
  if (portal_) return Platform::Monitors();
  const OutputLayout& layout = Layout();
  if (layout.Empty()) return Platform::Monitors();
  std::vector<MonitorInfo> monitors;
  const std::size_t primary = layout.PrimaryIndex();
  for (std::size_t i = 0; i < layout.Outputs().size(); ++i) {
    const WaylandOutput& o = layout.Outputs()[i];
    MonitorInfo monitor{layout.PixelRect(i),
                        o.usable.Empty() ? layout.PixelRect(i) : layout.ToPixels(o.usable, i),
                        layout.ScalePercent(i), i == primary};
    if (i == primary) {
      monitors.insert(monitors.begin(), monitor);
    } else {
      monitors.push_back(monitor);
    }
  }
  return monitors;
}

int32_t WaylandPlatform::DisplayScalePercent(WindowHandle window) {
  if (portal_) return 0;
  if (window == kDesktopHandle && !Layout().Empty()) {
    return Layout().ScalePercent(Layout().PrimaryIndex());
  }
  const SwayWindow* w = Find(window);
  if (w == nullptr) return 0;
  if (!Layout().Empty()) return Layout().ScalePercent(OutputOf(*w));
  if (ClassifyAppId(w->appId) != BrowserKind::kChromiumTabbed) return 0;
  const SwayWindow copy = *w;
  Rect page;
  PageRect(copy, page);
  const auto memo = pageTops_.find(copy.id);
  if (memo == pageTops_.end()) return 0;
  return x11::ScaleFromChromiumPageTop(memo->second.offset).value_or(0);
}

bool WaylandPlatform::IsCovered(const SwayWindow& browser, const Rect& area) {
  for (const SwayWindow& w : Windows()) {
    if (w.id == browser.id) return false;  // the rest lie below it
    if (w.visible && w.outer.Intersects(area)) return true;
  }
  return true;
}

int32_t WaylandPlatform::PageTopOffset(const SwayWindow& browser, const Rect& inner) {
  const auto memo = pageTops_.find(browser.id);
  const int32_t known = memo != pageTops_.end() ? memo->second.offset : kDefaultChromiumPageTop;
  const int32_t width = inner.Width();
  const int32_t rows = std::min(inner.Height(), kPageTopSearchRows);
  const Size screen = ScreenSize();
  const Rect band{inner.left, inner.top, inner.right, inner.top + rows};
  // The pixels tell the truth only where the toolbar itself shows on the screen.
  if (width <= 0 || rows < 3 || band.left < 0 || band.top < 0 || band.right > screen.width ||
      band.bottom > screen.height || !browser.visible || IsCovered(browser, band)) {
    return known;
  }
  std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * 4 * rows);
  if (!CaptureScreen(band.left, band.top, width, rows, pixels.data(), width * 4)) return known;
  const std::optional<int32_t> top = x11::FindPageTop(pixels.data(), width, rows, width * 4);
  if (!top) return known;
  const int32_t snapped = x11::SnapChromiumPageTop(*top);
  pageTops_[browser.id].offset = snapped;
  return snapped;
}

bool WaylandPlatform::PageRect(const SwayWindow& browser, Rect& out) {
  const BrowserKind kind = ClassifyAppId(browser.appId);
  if (kind != BrowserKind::kChromiumTabbed && kind != BrowserKind::kChromiumApp) return false;
  Rect inner = browser.content;
  if (kind == BrowserKind::kChromiumTabbed) inner.top += PageTopOffset(browser, inner);
  inner.right = std::max(inner.right, inner.left);
  inner.bottom = std::max(inner.bottom, inner.top);
  out = inner;
  return true;
}

bool WaylandPlatform::SetKWinFrame(const SwayWindow& window, const Rect& frame) {
  const int64_t id = window.id;
  const auto script = KWinFrameScript(window.uuid, frame);
  if (!kwin_ || !script || !kwin_->RunScript(*script)) return false;
  ForgetWindows();
  return WaitUntil([&] {
    const SwayWindow* again = Find(static_cast<WindowHandle>(id));
    return again != nullptr && Layout().ToLogical(again->outer) == frame;
  });
}

bool WaylandPlatform::RunOn(int64_t id, const std::string& command) {
  ForgetWindows();
  return sway_->Run("[con_id=" + std::to_string(id) + "] " + command);
}

bool WaylandPlatform::WaitUntil(const std::function<bool()>& condition) {
  const uint64_t until = NowMs() + options_.settleTimeoutMs;
  while (true) {
    ForgetWindows();
    if (condition()) return true;
    if (NowMs() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace morvane::wayland
