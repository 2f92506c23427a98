// The application side of the X11 backend's tests: a second connection to the test display that
// makes windows with known classes, titles, places and pixels, and hears what input reaches them.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/geometry.h"

namespace morvane::x11::testing {

struct WindowPlan {
  int x = 100;
  int y = 100;
  int width = 300;
  int height = 200;
  std::string instance = "morvane-test";
  std::string className = "MorvaneTest";
  std::string title = "Test window";
  bool utf8Title = true;  // _NET_WM_NAME as well as WM_NAME
  bool map = true;
  // Pixel colour 0xRRGGBB at (x, y) of the window; empty for plain grey.
  std::function<uint32_t(int, int)> paint;

  WindowPlan& At(int left, int top) {
    x = left;
    y = top;
    return *this;
  }
  WindowPlan& Sized(int w, int h) {
    width = w;
    height = h;
    return *this;
  }
  WindowPlan& Classed(std::string instanceName, std::string windowClass) {
    instance = std::move(instanceName);
    className = std::move(windowClass);
    return *this;
  }
  WindowPlan& Titled(std::string text) {
    title = std::move(text);
    return *this;
  }
  WindowPlan& Unmapped() {
    map = false;
    return *this;
  }
  WindowPlan& Painted(std::function<uint32_t(int, int)> picture) {
    paint = std::move(picture);
    return *this;
  }
};

class TestDesktop {
 public:
  TestDesktop();
  ~TestDesktop();
  TestDesktop(const TestDesktop&) = delete;
  TestDesktop& operator=(const TestDesktop&) = delete;

  Display* display() const { return display_; }
  Window root() const { return root_; }
  bool HasWindowManager();

  // Makes a window as described; mapped windows are waited for until they show at their place.
  Window Create(const WindowPlan& plan);
  void Destroy(Window window);
  void Map(Window window);
  void Unmap(Window window);
  void SetCardinals(Window window, const char* property, const std::vector<unsigned long>& values);
  void SetWmState(Window window, long state);

  // Waits (up to two seconds) until `condition` holds, flushing and answering events meanwhile.
  bool WaitFor(const std::function<bool()>& condition);
  // The input events that reached `window` since the last call, in order.
  std::vector<XEvent> TakeEvents(Window window);
  // The client area's place on the screen, as this connection sees it.
  Rect ClientOnScreen(Window window);

  // The colour 0xRRGGBB the server keeps for a pixel value of the default visual.
  static uint32_t Rgb(const uint8_t* bgrx) {
    return (uint32_t{bgrx[2]} << 16) | (uint32_t{bgrx[1]} << 8) | bgrx[0];
  }

 private:
  void Pump();
  bool HasProperty(Window window, Atom property);
  bool ListHolds(Atom list, Window window);

  Display* display_ = nullptr;
  Window root_ = 0;
  std::vector<Window> windows_;
  std::vector<Pixmap> pixmaps_;
  std::vector<XEvent> events_;
};

}  // namespace morvane::x11::testing
