#include "tests/x11/x11_test_desktop.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace morvane::x11::testing {

TestDesktop::TestDesktop() {
  display_ = XOpenDisplay(nullptr);
  if (display_ == nullptr)
    throw std::runtime_error("the tests need a display (scripts/with-xvfb.sh)");
  root_ = DefaultRootWindow(display_);
}

TestDesktop::~TestDesktop() {
  for (Window window : windows_) XDestroyWindow(display_, window);
  for (Pixmap pixmap : pixmaps_) XFreePixmap(display_, pixmap);
  XSync(display_, False);
  XCloseDisplay(display_);
}

bool TestDesktop::HasWindowManager() {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  const Atom check = XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", False);
  const bool present = XGetWindowProperty(display_, root_, check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &after, &data) == Success &&
                       count == 1;
  if (data != nullptr) XFree(data);
  return present;
}

Window TestDesktop::Create(const WindowPlan& plan) {
  const int screen = DefaultScreen(display_);
  XSetWindowAttributes attributes{};
  attributes.background_pixel = 0x808080;
  attributes.event_mask = ButtonPressMask | ButtonReleaseMask | KeyPressMask | KeyReleaseMask |
                          PointerMotionMask | StructureNotifyMask | ExposureMask | FocusChangeMask;
  const Window window = XCreateWindow(
      display_, root_, plan.x, plan.y, static_cast<unsigned>(plan.width),
      static_cast<unsigned>(plan.height), 0, DefaultDepth(display_, screen), InputOutput,
      DefaultVisual(display_, screen), CWBackPixel | CWEventMask, &attributes);
  windows_.push_back(window);

  if (plan.paint) {
    // The picture becomes the window's background, which the server paints by itself whenever
    // the window shows.
    const Pixmap pixmap = XCreatePixmap(display_, window, static_cast<unsigned>(plan.width),
                                        static_cast<unsigned>(plan.height),
                                        static_cast<unsigned>(DefaultDepth(display_, screen)));
    pixmaps_.push_back(pixmap);
    XImage* image =
        XCreateImage(display_, DefaultVisual(display_, screen),
                     static_cast<unsigned>(DefaultDepth(display_, screen)), ZPixmap, 0, nullptr,
                     static_cast<unsigned>(plan.width), static_cast<unsigned>(plan.height), 32, 0);
    image->data = static_cast<char*>(
        calloc(static_cast<size_t>(image->bytes_per_line), static_cast<size_t>(plan.height)));
    for (int y = 0; y < plan.height; ++y) {
      for (int x = 0; x < plan.width; ++x) XPutPixel(image, x, y, plan.paint(x, y));
    }
    GC gc = XCreateGC(display_, pixmap, 0, nullptr);
    XPutImage(display_, pixmap, gc, image, 0, 0, 0, 0, static_cast<unsigned>(plan.width),
              static_cast<unsigned>(plan.height));
    XFreeGC(display_, gc);
    XDestroyImage(image);
    XSetWindowBackgroundPixmap(display_, window, pixmap);
  }

  XClassHint hint{};
  std::string instance = plan.instance;
  std::string className = plan.className;
  hint.res_name = instance.data();
  hint.res_class = className.data();
  XSetClassHint(display_, window, &hint);
  XStoreName(display_, window, plan.title.c_str());
  if (plan.utf8Title) {
    XChangeProperty(display_, window, XInternAtom(display_, "_NET_WM_NAME", False),
                    XInternAtom(display_, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(plan.title.data()),
                    static_cast<int>(plan.title.size()));
  }
  // Asks the window manager to leave the window where the test put it.
  XSizeHints hints{};
  hints.flags = USPosition | PPosition;
  hints.x = plan.x;
  hints.y = plan.y;
  XSetWMNormalHints(display_, window, &hints);
  if (plan.map) Map(window);
  XSync(display_, False);  // the window exists for every other connection from here on
  return window;
}

void TestDesktop::Destroy(Window window) {
  XDestroyWindow(display_, window);
  windows_.erase(std::remove(windows_.begin(), windows_.end(), window), windows_.end());
  XSync(display_, False);
}

void TestDesktop::Map(Window window) {
  XMapRaised(display_, window);
  WaitFor([&] {
    XWindowAttributes attributes;
    return XGetWindowAttributes(display_, window, &attributes) &&
           attributes.map_state == IsViewable;
  });
  if (HasWindowManager()) {
    // A window manager frames the window, then states the frame's extents and the window's
    // state, and lists it; wait for all of it.
    const Atom extents = XInternAtom(display_, "_NET_FRAME_EXTENTS", False);
    const Atom wmState = XInternAtom(display_, "WM_STATE", False);
    const Atom clients = XInternAtom(display_, "_NET_CLIENT_LIST_STACKING", False);
    WaitFor([&] {
      return HasProperty(window, extents) && HasProperty(window, wmState) &&
             ListHolds(clients, window);
    });
  }
  XSync(display_, False);
}

Rect TestDesktop::ClientOnScreen(Window window) {
  XWindowAttributes attributes;
  XGetWindowAttributes(display_, window, &attributes);
  int x = 0;
  int y = 0;
  Window child = 0;
  XTranslateCoordinates(display_, window, root_, 0, 0, &x, &y, &child);
  return {x, y, x + attributes.width, y + attributes.height};
}

bool TestDesktop::HasProperty(Window window, Atom property) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  const bool present = XGetWindowProperty(display_, window, property, 0, 1, False, AnyPropertyType,
                                          &type, &format, &count, &after, &data) == Success &&
                       type != None;
  if (data != nullptr) XFree(data);
  return present;
}

bool TestDesktop::ListHolds(Atom list, Window window) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  bool holds = false;
  if (XGetWindowProperty(display_, root_, list, 0, 4096, False, XA_WINDOW, &type, &format, &count,
                         &after, &data) == Success &&
      data != nullptr && format == 32) {
    const auto* windows = reinterpret_cast<const unsigned long*>(data);
    holds = std::find(windows, windows + count, window) != windows + count;
  }
  if (data != nullptr) XFree(data);
  return holds;
}

void TestDesktop::Unmap(Window window) {
  XUnmapWindow(display_, window);
  WaitFor([&] {
    XWindowAttributes attributes;
    return XGetWindowAttributes(display_, window, &attributes) &&
           attributes.map_state != IsViewable;
  });
}

void TestDesktop::SetCardinals(Window window, const char* property,
                               const std::vector<unsigned long>& values) {
  std::vector<long> longs(values.begin(), values.end());
  XChangeProperty(display_, window, XInternAtom(display_, property, False), XA_CARDINAL, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(longs.data()),
                  static_cast<int>(longs.size()));
  XSync(display_, False);
}

void TestDesktop::SetWmState(Window window, long state) {
  const Atom wmState = XInternAtom(display_, "WM_STATE", False);
  const long values[2] = {state, None};
  XChangeProperty(display_, window, wmState, wmState, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(values), 2);
  XSync(display_, False);
}

void TestDesktop::Pump() {
  XSync(display_, False);
  while (XPending(display_) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    switch (event.type) {
      case ButtonPress:
      case ButtonRelease:
      case KeyPress:
      case KeyRelease:
      case MotionNotify:
        events_.push_back(event);
        break;
      default:
        break;
    }
  }
}

bool TestDesktop::WaitFor(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  for (;;) {
    Pump();
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

std::vector<XEvent> TestDesktop::TakeEvents(Window window) {
  Pump();
  std::vector<XEvent> taken;
  std::vector<XEvent> rest;
  for (const XEvent& event : events_) {
    (event.xany.window == window ? taken : rest).push_back(event);
  }
  events_ = std::move(rest);
  return taken;
}

}  // namespace morvane::x11::testing
