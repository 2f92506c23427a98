// The backend contract on the X11 backend, on the test display (bare and under openbox).
// GoogleTest goes before the X headers, whose macros (None, Bool) would break it.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <memory>
#include <vector>

#include "platform/x11/x11_platform.h"
#include "tests/common/backend_contract.h"
#include "tests/x11/x11_test_desktop.h"

namespace morvane::x11 {
namespace {

uint32_t Rgb(Color colour) {
  return (uint32_t{RedOf(colour)} << 16) | (uint32_t{GreenOf(colour)} << 8) | BlueOf(colour);
}

MouseButton PhysicalButton(unsigned int xButton) {
  return xButton == 3   ? MouseButton::kRight
         : xButton == 2 ? MouseButton::kMiddle
                        : MouseButton::kLeft;
}

X11Options Patient() {
  X11Options options;
  options.settleTimeoutMs = 2000;  // a window manager on a busy machine may take its time
  return options;
}

class X11ContractDesktop : public contract::ContractDesktop {
 public:
  ~X11ContractDesktop() override {
    // Leave no button down for the next test.
    for (MouseButton b : {MouseButton::kLeft, MouseButton::kMiddle, MouseButton::kRight}) {
      port_.SendButton(b, false);
    }
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
      XDestroyWindow(desktop_.display(), *it);
    }
    XSync(desktop_.display(), False);
  }

  Platform& Backend() override { return port_; }

  WindowHandle AddWindow(const contract::ContractWindow& window) override {
    const Rect& r = window.rect;
    if (window.parent == kNoWindow) {
      const Window made =
          desktop_.Create(testing::WindowPlan()
                              .At(r.left, r.top)
                              .Sized(r.Width(), r.Height())
                              .Classed("morvane-contract", window.className)
                              .Titled(window.title)
                              .Painted([rgb = Rgb(window.colour)](int, int) { return rgb; }));
      if (made != 0) port_.SetForegroundWindow(made);
      return made;
    }
    Display* display = desktop_.display();
    const Window child =
        XCreateSimpleWindow(display, static_cast<Window>(window.parent), r.left, r.top,
                            static_cast<unsigned>(r.Width()), static_cast<unsigned>(r.Height()), 0,
                            0, Rgb(window.colour));
    XSelectInput(display, child, ButtonPressMask | ButtonReleaseMask | ExposureMask);
    XStoreName(display, child, window.title.c_str());
    XMapWindow(display, child);
    children_.push_back(child);
    const bool shown = desktop_.WaitFor([&] {
      XWindowAttributes attributes;
      return XGetWindowAttributes(display, child, &attributes) &&
             attributes.map_state == IsViewable;
    });
    return shown ? child : kNoWindow;
  }

  void Settle() override {
    desktop_.WaitFor([] { return true; });  // one round trip, the events so far taken in
  }

  std::vector<contract::ButtonArrival> TakeButtons(WindowHandle window,
                                                   std::size_t expected) override {
    std::vector<contract::ButtonArrival> arrivals;
    desktop_.WaitFor([&] {
      for (const XEvent& event : desktop_.TakeEvents(static_cast<Window>(window))) {
        if (event.type == ButtonPress || event.type == ButtonRelease) {
          arrivals.push_back({PhysicalButton(event.xbutton.button), event.type == ButtonPress,
                              Point{event.xbutton.x_root, event.xbutton.y_root}});
        }
      }
      return arrivals.size() >= expected;
    });
    return arrivals;
  }

 private:
  testing::TestDesktop desktop_;
  X11Platform port_{Patient()};
  std::vector<Window> children_;
};

[[maybe_unused]] const bool kRegistered =
    contract::RegisterBackendContract("X11", [] { return std::make_unique<X11ContractDesktop>(); });

}  // namespace
}  // namespace morvane::x11
