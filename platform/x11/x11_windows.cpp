// The window manager part of the X11 backend: which windows there are, in which order, where, and
// in which state; activation and resizing. The page child's rectangle is in x11_page_area.cpp.
//
// Handles are client windows (the windows applications create), never window manager frames; a
// rectangle is the frame's, so that it covers what the user sees as the window (see README.md).
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include <unistd.h>

#include "platform/x11/x11_error_trap.h"
#include "platform/x11/x11_handles.h"
#include "platform/x11/x11_platform.h"
#include "platform/x11/x11_tree.h"

namespace morvane::x11 {
namespace {

// Deepest level below a root child at which a client window is looked for (frame, then client).
constexpr int kClientSearchDepth = 3;
// And how many windows at most are looked at on the way.
constexpr std::size_t kClientSearchLimit = 1024;
constexpr int32_t kSettlePollMs = 5;
// How deep below a client window the window at a point is looked for (toolkits nest native child
// windows only a few levels deep).
constexpr int kChildAtPointDepth = 8;

}  // namespace

bool X11Platform::ReadClass(Window window, WindowClass& out) {
  XClassHint hint{};
  if (XGetClassHint(display_, window, &hint) == 0) return false;
  out.instance = hint.res_name != nullptr ? hint.res_name : "";
  out.name = hint.res_class != nullptr ? hint.res_class : "";
  if (hint.res_name != nullptr) XFree(hint.res_name);
  if (hint.res_class != nullptr) XFree(hint.res_class);
  return true;
}

BrowserKind X11Platform::BrowserOf(Window window) {
  WindowClass windowClass;
  if (window == 0 || window == root_ || !ReadClass(window, windowClass)) return BrowserKind::kNone;
  return ClassifyBrowser(windowClass.instance, windowClass.name);
}

Window X11Platform::FrameOf(Window client) {
  Window window = client;
  for (;;) {
    const TreeQuery query = QueryTree(display_, window);
    if (!query.ok) return 0;
    if (query.parent == root_ || query.parent == 0) return window;
    window = query.parent;
  }
}

Window X11Platform::FindClientBelow(Window window, int depth) {
  // Level by level: a frame holds its client directly, beside many small decoration windows that
  // need not be searched through.
  const Atom wmState = AtomFor("WM_STATE");
  std::vector<Window> level = {window};
  std::size_t visited = 0;
  for (int d = 0; d <= depth && !level.empty(); ++d) {
    std::vector<Window> next;
    for (const Window candidate : level) {
      if (++visited > kClientSearchLimit) return 0;
      if (ReadCardinals(candidate, wmState, wmState)) return candidate;
      if (d < depth) {
        const TreeQuery query = QueryTree(display_, candidate);
        next.insert(next.end(), query.children.rbegin(), query.children.rend());
      }
    }
    level = std::move(next);
  }
  return 0;
}

Window X11Platform::ClientOf(Window window) {
  if (window == 0 || window == root_) return window;
  Window top = FrameOf(window);
  if (top == 0) return 0;
  const Window client = FindClientBelow(top, kClientSearchDepth);
  return client != 0 ? client : top;
}

bool X11Platform::IsShowing(Window window) {
  XWindowAttributes attributes;
  return GetAttributes(display_, window, attributes) && attributes.map_state == IsViewable &&
         attributes.c_class == InputOutput;
}

bool X11Platform::IsMinimizedClient(Window window) {
  const Atom hidden = AtomFor("_NET_WM_STATE_HIDDEN");
  if (const auto state = ReadCardinals(window, AtomFor("_NET_WM_STATE"), XA_ATOM)) {
    if (std::find(state->begin(), state->end(), hidden) != state->end()) return true;
  }
  const Atom wmState = AtomFor("WM_STATE");
  const auto state = ReadCardinals(window, wmState, wmState);
  return state && !state->empty() && (*state)[0] == IconicState;
}

bool X11Platform::ClientRect(Window window, Rect& out) {
  XWindowAttributes attributes;
  if (!GetAttributes(display_, window, attributes)) return false;
  int x = 0;
  int y = 0;
  Window child = 0;
  if (!XTranslateCoordinates(display_, window, root_, 0, 0, &x, &y, &child)) return false;
  out = {x, y, x + attributes.width, y + attributes.height};
  return true;
}

bool X11Platform::OuterRect(Window window, Rect& out) {
  const Window frame = FrameOf(window);
  XWindowAttributes attributes;
  if (frame == 0 || !GetAttributes(display_, frame, attributes)) return false;
  int x = 0;
  int y = 0;
  Window child = 0;
  if (!XTranslateCoordinates(display_, frame, root_, 0, 0, &x, &y, &child)) return false;
  const int border = attributes.border_width;
  out = {x - border, y - border, x + attributes.width + border, y + attributes.height + border};
  return true;
}

// --- The port's window operations ----------------------------------------------------------------

WindowHandle X11Platform::DesktopWindow() {
  // Without a display, a fixed stand-in: the desktop handle is never kNoWindow.
  return IsOpen() ? static_cast<WindowHandle>(root_) : WindowHandle{1};
}

std::vector<WindowHandle> X11Platform::TopLevelWindows() {
  std::vector<WindowHandle> windows;
  if (!IsOpen()) return windows;
  if (HasWindowManager()) {
    if (const auto stacking =
            ReadCardinals(root_, AtomFor("_NET_CLIENT_LIST_STACKING"), XA_WINDOW)) {
      for (auto it = stacking->rbegin(); it != stacking->rend(); ++it) windows.push_back(*it);
      return windows;
    }
  }
  const TreeQuery query = QueryTree(display_, root_);
  for (auto it = query.children.rbegin(); it != query.children.rend(); ++it) {
    XWindowAttributes attributes;
    if (!GetAttributes(display_, *it, attributes) || attributes.c_class != InputOutput) continue;
    const Window client = FindClientBelow(*it, kClientSearchDepth);
    windows.push_back(client != 0 ? client : *it);
  }
  return windows;
}

std::vector<WindowHandle> X11Platform::Descendants(WindowHandle parent) {
  std::vector<WindowHandle> result;
  if (!IsOpen()) return result;
  if (parent == root_) {
    for (const WindowHandle window : TopLevelWindows()) {
      result.push_back(window);
      const std::vector<WindowHandle> below = Descendants(window);
      result.insert(result.end(), below.begin(), below.end());
    }
    return result;
  }
  if (IsPageChildHandle(parent)) return result;
  const Window window = XidOf(parent);
  const BrowserKind kind = BrowserOf(window);
  if (kind == BrowserKind::kChromiumTabbed || kind == BrowserKind::kChromiumApp) {
    result.push_back(PageChildHandle(window));
  }
  return result;
}

bool X11Platform::IsLiveWindow(WindowHandle window) {
  if (!IsOpen()) return window == DesktopWindow();
  if (window == root_) return true;
  const Window xid = XidOf(window);
  XWindowAttributes attributes;
  if (xid == 0 || !GetAttributes(display_, xid, attributes)) return false;
  if (!IsPageChildHandle(window)) return true;
  const BrowserKind kind = BrowserOf(xid);
  return kind == BrowserKind::kChromiumTabbed || kind == BrowserKind::kChromiumApp;
}

bool X11Platform::IsWindowVisible(WindowHandle window) {
  if (!IsOpen()) return false;
  if (window == root_) return true;
  if (!IsLiveWindow(window)) return false;
  const Window xid = XidOf(window);
  XWindowAttributes attributes;
  if (!GetAttributes(display_, xid, attributes) || attributes.c_class != InputOutput) return false;
  // As on other desktops, a minimised window still counts as shown (it is only minimised).
  return attributes.map_state == IsViewable || IsMinimizedClient(xid);
}

bool X11Platform::IsWindowMinimized(WindowHandle window) {
  if (!IsOpen() || window == root_ || !IsLiveWindow(window)) return false;
  return IsMinimizedClient(XidOf(window));
}

WindowKind X11Platform::KindOf(WindowHandle window) {
  if (!IsOpen() || window == root_ || !IsLiveWindow(window)) return {};
  if (IsPageChildHandle(window)) return {.role = WindowRole::kBrowserPage};
  const XId xid = XidOf(window);
  // Morvane's own windows (its dialog, its bug-report window) carry this process's id, which the
  // toolkit sets in _NET_WM_PID.
  const auto pid = ReadCardinals(xid, AtomFor("_NET_WM_PID"), XA_CARDINAL);
  if (pid && pid->size() == 1 && pid->front() == static_cast<unsigned long>(getpid())) {
    return {.role = WindowRole::kNeverGame};
  }
  return {.browser = FamilyOf(BrowserOf(xid))};
}

std::string X11Platform::WindowTitle(WindowHandle window) {
  if (!IsOpen() || window == root_ || IsPageChildHandle(window)) return {};
  const Window xid = XidOf(window);
  if (xid == 0) return {};
  if (auto title = ReadText(xid, AtomFor("_NET_WM_NAME"), AtomFor("UTF8_STRING"))) return *title;
  XTextProperty property{};
  if (XGetWMName(display_, xid, &property) == 0 || property.value == nullptr) return {};
  std::string title;
  char** list = nullptr;
  int count = 0;
  if (Xutf8TextPropertyToTextList(display_, &property, &list, &count) >= Success &&
      list != nullptr) {
    if (count > 0 && list[0] != nullptr) title = list[0];
    XFreeStringList(list);
  } else {
    title.assign(reinterpret_cast<const char*>(property.value), property.nitems);
  }
  XFree(property.value);
  return title;
}

bool X11Platform::GetWindowRect(WindowHandle window, Rect& out) {
  if (!IsOpen()) return false;
  if (window == root_) {
    const Size screen = ScreenSize();
    out = {0, 0, screen.width, screen.height};
    return true;
  }
  const Window xid = XidOf(window);
  if (xid == 0) return false;
  Rect rect;
  // A child window inside a client (see ParentWindow) has its own rectangle, not its frame's.
  const bool ok = IsPageChildHandle(window)           ? PageRect(xid, rect)
                  : ParentWindow(window) != kNoWindow ? ClientRect(xid, rect)
                                                      : OuterRect(xid, rect);
  if (ok) out = rect;
  return ok;
}

WindowHandle X11Platform::ForegroundWindow() {
  if (!IsOpen()) return kNoWindow;
  if (HasWindowManager()) {
    const auto active = ReadCardinals(root_, AtomFor("_NET_ACTIVE_WINDOW"), XA_WINDOW);
    if (active) return active->empty() ? kNoWindow : static_cast<WindowHandle>((*active)[0]);
  }
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display_, &focus, &revert);
  if (focus == None || focus == PointerRoot || focus == root_) return kNoWindow;
  return static_cast<WindowHandle>(ClientOf(focus));
}

bool X11Platform::SetForegroundWindow(WindowHandle window) {
  if (!IsOpen() || window == root_) return false;
  if (IsPageChildHandle(window)) window = XidOf(window);
  const Window xid = XidOf(window);
  // A withdrawn window cannot come to the front (a minimised one can: it is restored).
  if (xid == 0 || !IsWindowVisible(window)) return false;
  if (HasWindowManager()) {
    constexpr long kFromPager = 2;  // window managers do not second-guess a pager
    SendToWindowManager(xid, "_NET_ACTIVE_WINDOW", {kFromPager, CurrentTime, 0});
  } else {
    ErrorTrap trap(display_);
    XRaiseWindow(display_, xid);
    XSetInputFocus(display_, xid, RevertToParent, CurrentTime);
    if (trap.Failed()) return false;
  }
  XFlush(display_);
  return WaitUntil([&] { return ForegroundWindow() == window; });
}

WindowHandle X11Platform::WindowFromPoint(Point screenPoint) {
  if (!IsOpen()) return kNoWindow;
  const Size screen = ScreenSize();
  if (screenPoint.x < 0 || screenPoint.y < 0 || screenPoint.x >= screen.width ||
      screenPoint.y >= screen.height) {
    return kNoWindow;
  }
  // Root children in true stacking order, top first: frames, bare windows and popups alike.
  const TreeQuery query = QueryTree(display_, root_);
  for (auto it = query.children.rbegin(); it != query.children.rend(); ++it) {
    Rect rect;
    if (!IsShowing(*it) || !OuterRect(*it, rect) || !rect.Contains(screenPoint)) continue;
    const Window client = ClientOf(*it);
    if (client == 0) continue;
    Rect page;
    if (PageRect(client, page) && page.Contains(screenPoint)) return PageChildHandle(client);
    return static_cast<WindowHandle>(DeepestChildAt(client, screenPoint));
  }
  return kNoWindow;
}

std::optional<bool> X11Platform::WindowAboveOverlaps(WindowHandle window, const Rect& area) {
  if (!IsOpen()) return std::nullopt;
  // Root children in true stacking order, top first, down to the window's own frame.
  const TreeQuery query = QueryTree(display_, root_);
  for (auto it = query.children.rbegin(); it != query.children.rend(); ++it) {
    if (*it == static_cast<Window>(window) || ClientOf(*it) == static_cast<XId>(window)) {
      return false;
    }
    // Morvane's own window beside the game may reach over the margins of what a read looks at;
    // it never hides the game from the reads' evidence of input taking effect.
    const XId client = ClientOf(*it);
    if (client != 0 && KindOf(static_cast<WindowHandle>(client)).role == WindowRole::kNeverGame) {
      continue;
    }
    Rect rect;
    if (IsShowing(*it) && OuterRect(*it, rect) && rect.Intersects(area)) return true;
  }
  return std::nullopt;
}

Window X11Platform::DeepestChildAt(Window window, Point screenPoint) {
  // Down the tree, at each level the topmost showing child that holds the point (a toolkit's
  // native child windows: a button that has a window of its own is the answer over it).
  for (int depth = 0; depth < kChildAtPointDepth; ++depth) {
    const TreeQuery query = QueryTree(display_, window);
    Window next = 0;
    for (auto it = query.children.rbegin(); it != query.children.rend(); ++it) {
      Rect rect;
      if (IsShowing(*it) && ClientRect(*it, rect) && rect.Contains(screenPoint)) {
        next = *it;
        break;
      }
    }
    if (next == 0) break;
    window = next;
  }
  return window;
}

WindowHandle X11Platform::ParentWindow(WindowHandle window) {
  if (!IsOpen()) return kNoWindow;
  if (IsPageChildHandle(window)) {
    return IsLiveWindow(window) ? static_cast<WindowHandle>(XidOf(window)) : kNoWindow;
  }
  // A child window inside a client (a toolkit's native widget) has its X parent; a client, a frame
  // and a bare root child are top-level windows.
  const Window xid = XidOf(window);
  if (xid == 0 || xid == root_) return kNoWindow;
  const Window client = ClientOf(xid);
  if (client == 0 || client == xid) return kNoWindow;
  const TreeQuery query = QueryTree(display_, xid);
  if (!query.ok || query.parent == 0 || query.parent == root_) return kNoWindow;
  return static_cast<WindowHandle>(query.parent);
}

bool X11Platform::WaitUntil(const std::function<bool()>& condition) {
  const uint64_t deadline = NowMs() + options_.settleTimeoutMs;
  for (;;) {
    if (condition()) return true;
    if (NowMs() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(kSettlePollMs));
  }
}

bool X11Platform::HasNetWmState(XId window, const char* state) {
  const auto states = ReadCardinals(window, AtomFor("_NET_WM_STATE"), XA_ATOM);
  return states && std::find(states->begin(), states->end(), AtomFor(state)) != states->end();
}

void X11Platform::SendToWindowManager(XId window, const char* message,
                                      const std::vector<long>& data) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = AtomFor(message);
  event.xclient.format = 32;
  for (size_t i = 0; i < data.size() && i < 5; ++i) event.xclient.data.l[i] = data[i];
  XSendEvent(display_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(display_);
}

bool X11Platform::ResizeWindow(WindowHandle window, int32_t width, int32_t height) {
  if (!IsOpen() || window == root_ || IsPageChildHandle(window)) return false;
  const Window xid = XidOf(window);
  Rect outer;
  Rect client;
  if (xid == 0 || !OuterRect(xid, outer) || !ClientRect(xid, client)) return false;
  if (width <= 0 || height <= 0) return false;

  // A maximised or full-screen window keeps its size whatever it is asked; it is given back its
  // ordinary state first and then put where it was, at the new size.
  const bool wmSized = HasWindowManager() && (HasNetWmState(xid, "_NET_WM_STATE_MAXIMIZED_VERT") ||
                                              HasNetWmState(xid, "_NET_WM_STATE_MAXIMIZED_HORZ") ||
                                              HasNetWmState(xid, "_NET_WM_STATE_FULLSCREEN"));
  const Rect place = outer;
  if (wmSized) {
    constexpr long kRemove = 0;
    constexpr long kFromPager = 2;
    SendToWindowManager(xid, "_NET_WM_STATE",
                        {kRemove, static_cast<long>(AtomFor("_NET_WM_STATE_MAXIMIZED_VERT")),
                         static_cast<long>(AtomFor("_NET_WM_STATE_MAXIMIZED_HORZ")), kFromPager});
    SendToWindowManager(
        xid, "_NET_WM_STATE",
        {kRemove, static_cast<long>(AtomFor("_NET_WM_STATE_FULLSCREEN")), 0, kFromPager});
    WaitUntil([&] {
      return !HasNetWmState(xid, "_NET_WM_STATE_MAXIMIZED_VERT") &&
             !HasNetWmState(xid, "_NET_WM_STATE_MAXIMIZED_HORZ") &&
             !HasNetWmState(xid, "_NET_WM_STATE_FULLSCREEN");
    });
    // The frame may have grown its borders back.
    if (!OuterRect(xid, outer) || !ClientRect(xid, client)) return false;
  }

  // The frame keeps its share: the client gets the new outer size less that share. A window
  // manager may still be changing the frame (borders come back after a maximised state), so the
  // result is measured and, while the share moves, asked for again.
  constexpr int kAttempts = 3;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (attempt > 0 && (!OuterRect(xid, outer) || !ClientRect(xid, client))) return false;
    const bool placed = !wmSized || (outer.left == place.left && outer.top == place.top);
    if (attempt > 0 && placed && outer.Width() == width && outer.Height() == height) {
      return true;
    }
    const int64_t clientWidth = int64_t{width} - (outer.Width() - client.Width());
    const int64_t clientHeight = int64_t{height} - (outer.Height() - client.Height());
    if (clientWidth <= 0 || clientHeight <= 0 || clientWidth > 32767 || clientHeight > 32767) {
      return false;
    }
    if (wmSized) {
      // North-west gravity: x and y place the frame's top-left corner; the size is the client's.
      constexpr long kNorthWest = 1;
      constexpr long kAllFields = (1 << 8) | (1 << 9) | (1 << 10) | (1 << 11);
      constexpr long kFromPager = 2L << 12;
      SendToWindowManager(xid, "_NET_MOVERESIZE_WINDOW",
                          {kNorthWest | kAllFields | kFromPager, place.left, place.top,
                           static_cast<long>(clientWidth), static_cast<long>(clientHeight)});
    } else {
      ErrorTrap trap(display_);
      XResizeWindow(display_, xid, static_cast<unsigned>(clientWidth),
                    static_cast<unsigned>(clientHeight));
      if (trap.Failed()) return false;
    }
    // A window manager carries the request out a moment later.
    const bool done = WaitUntil([&] {
      XWindowAttributes attributes;
      Rect now;
      return GetAttributes(display_, xid, attributes) && attributes.width == clientWidth &&
             attributes.height == clientHeight &&
             (!wmSized || (OuterRect(xid, now) && now.left == place.left && now.top == place.top));
    });
    if (!done) return false;
  }
  return OuterRect(xid, outer) && outer.Width() == width && outer.Height() == height;
}

bool X11Platform::MoveWindow(WindowHandle window, int32_t left, int32_t top) {
  if (!IsOpen() || window == root_ || IsPageChildHandle(window)) return false;
  const Window xid = XidOf(window);
  Rect outer;
  if (xid == 0 || !OuterRect(xid, outer)) return false;
  if (outer.left == left && outer.top == top) return true;
  if (HasWindowManager()) {
    // North-west gravity: x and y place the frame's top-left corner.
    constexpr long kNorthWest = 1;
    constexpr long kPlaceFields = (1 << 8) | (1 << 9);
    constexpr long kFromPager = 2L << 12;
    SendToWindowManager(xid, "_NET_MOVERESIZE_WINDOW",
                        {kNorthWest | kPlaceFields | kFromPager, left, top, 0, 0});
  } else {
    ErrorTrap trap(display_);
    XMoveWindow(display_, FrameOf(xid), left, top);
    if (trap.Failed()) return false;
    XFlush(display_);
  }
  return WaitUntil([&] {
    Rect now;
    return OuterRect(xid, now) && now.left == left && now.top == top;
  });
}

}  // namespace morvane::x11
