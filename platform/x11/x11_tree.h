// Small Xlib helpers shared by the window files of the X11 backend.
#pragma once

#include <X11/Xlib.h>

#include <vector>

#include "platform/geometry.h"

namespace morvane::x11 {

struct TreeQuery {
  Window root = 0;
  Window parent = 0;
  std::vector<Window> children;  // bottom to top
  bool ok = false;
};

inline bool GetAttributes(Display* display, Window window, XWindowAttributes& out) {
  return window != 0 && XGetWindowAttributes(display, window, &out) != 0;
}

inline TreeQuery QueryTree(Display* display, Window window) {
  TreeQuery query;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display, window, &query.root, &query.parent, &children, &count) != 0) {
    query.ok = true;
    query.children.assign(children, children + count);
  }
  if (children != nullptr) XFree(children);
  return query;
}

}  // namespace morvane::x11
