// One contract for every backend of the platform port: what the product relies on from any desktop
// (timers, the stacking of windows, the window at a point with child windows, capture outside the
// screen, where the pointer lands, button presses), written once and run against each backend.
//
// A backend takes part with a small fixture, a ContractDesktop that starts the backend and makes
// test windows on its desktop, and one registration in its own test program:
//
//   const bool kRegistered = contract::RegisterBackendContract(
//       "X11", [] { return std::make_unique<X11ContractDesktop>(); });
//
// which adds the cases as tests "<backend>Contract.<case>". The backend's own tests then keep only
// what is its own (EWMH details, Wine's coordinate normalisation, ...).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/port.h"

namespace morvane::contract {

struct ContractWindow {
  std::string className = "MorvaneContract";
  std::string title = "Contract window";
  // Where it goes: screen coordinates for a top-level window, the
  // parent's client area's for a child. A window manager may add a frame around a top-level one.
  Rect rect{100, 100, 300, 250};
  Color colour = MakeColor(200, 30, 30);  // the whole client area is painted in it
  WindowHandle parent = kNoWindow;        // a child window of this one when set
};

// A button press or release as the window under the pointer received it.
struct ButtonArrival {
  MouseButton button = MouseButton::kLeft;  // the physical button
  bool down = false;
  Point screenPoint;
  friend bool operator==(const ButtonArrival&, const ButtonArrival&) = default;
};

class ContractDesktop {
 public:
  virtual ~ContractDesktop() = default;
  // The backend under test, started on this desktop.
  virtual Platform& Backend() = 0;
  // Makes a visible window (a top-level one on top of the others) and returns once it shows at its
  // place; kNoWindow when it could not be made.
  virtual WindowHandle AddWindow(const ContractWindow& window) = 0;
  // Lets input the backend injected reach its windows (messages pumped, server round trips).
  virtual void Settle() = 0;
  // The button presses and releases that reached `window` since the last call, oldest first;
  // waits a little for at least `expected` of them.
  virtual std::vector<ButtonArrival> TakeButtons(WindowHandle window, std::size_t expected) = 0;
  // Why this desktop cannot give a window a child window of another program's making; empty when
  // it can (the cases about child windows are skipped with this reason).
  virtual std::string WhyNoChildWindows() const { return {}; }
};

using ContractDesktopFactory = std::function<std::unique_ptr<ContractDesktop>()>;

// Registers every case of the contract for one backend; call it before the tests run (a namespace
// scope constant of the backend's test file does). Returns true.
bool RegisterBackendContract(const std::string& backend, ContractDesktopFactory makeDesktop);

}  // namespace morvane::contract
