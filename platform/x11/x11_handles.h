// How the X11 backend turns X window ids into port handles. A top-level window's handle is its X
// id (the client window, never the window manager's frame). The page area of a browser window is
// a child that X does not have: its handle is the browser's id with a tag bit above the 32 bits
// that X ids use, so it is the same on every call and never equals a real window's handle.
#pragma once

#include <cstdint>

#include "platform/window_handle.h"

namespace morvane::x11 {

static_assert(sizeof(WindowHandle) >= 8, "the page-child tag needs handles wider than X ids");

constexpr WindowHandle kPageChildTag = WindowHandle{1} << 32;
constexpr WindowHandle kXidMask = 0xFFFFFFFFu;

constexpr bool IsPageChildHandle(WindowHandle handle) {
  return (handle & ~kXidMask) == kPageChildTag && (handle & kXidMask) != 0;
}
// The handle of the page child of `browser`.
constexpr WindowHandle PageChildHandle(unsigned long browser) {
  return kPageChildTag | (static_cast<WindowHandle>(browser) & kXidMask);
}
// The X id a handle stands for: the browser for a page child, the window itself otherwise; 0 for
// a handle that cannot be an X id.
constexpr unsigned long XidOf(WindowHandle handle) {
  if (IsPageChildHandle(handle) || (handle & ~kXidMask) == 0) {
    return static_cast<unsigned long>(handle & kXidMask);
  }
  return 0;
}

}  // namespace morvane::x11
