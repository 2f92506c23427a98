// The one "window" a desktop without a window list shows to the rest of Morvane: the game's page
// wherever the screen's pixels show it, else the whole monitor (where the zoom reset can still
// reach a zoomed page). The page is looked for again now and then: close to where it was first
// (a cheap search), then on the whole monitor. While it cannot be seen (the site's overlay hides
// every picture it is found by) it is kept where it was for a while; after that the window becomes
// the monitor again, with a new handle, so that the reader starts afresh (zoom reset included).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/geometry.h"
#include "platform/port.h"

namespace morvane::wayland {

class PageWindow {
 public:
  // Looks for the page in a block of the screen; its rectangle on the screen, or nothing.
  using Finder = std::function<std::optional<Rect>(const Rect& area)>;

  // How often the page's place is checked, and how long an unseen page is kept.
  static constexpr uint64_t kCheckEveryMs = 1000;
  static constexpr uint64_t kSearchEveryMs = 500;
  static constexpr uint64_t kKeepUnseenMs = 10000;
  // How far beyond the page the cheap search looks (a browser window moved a little).
  static constexpr int32_t kNearMargin = 64;

  explicit PageWindow(Finder find) : find_(std::move(find)) {}

  // Brings the window up to date with the screen at `nowMs`; `monitor` is the whole screen.
  void Refresh(uint64_t nowMs, const Rect& monitor);

  WindowHandle Handle() const { return handle_; }
  // The page child (the page holder, as a browser's renderer); kNoWindow while not located.
  WindowHandle PageHandle() const { return page_ ? handle_ + 1 : kNoWindow; }
  bool Located() const { return page_.has_value(); }
  Rect Bounds() const { return page_ ? *page_ : monitor_; }

 private:
  Finder find_;
  WindowHandle handle_ = kFirstHandle;
  std::optional<Rect> page_;
  Rect monitor_;
  uint64_t lastLookMs_ = 0;
  uint64_t lastSeenMs_ = 0;
  bool looked_ = false;

  static constexpr WindowHandle kFirstHandle = WindowHandle{1} << 34;
};

}  // namespace morvane::wayland
