// What a simulated window shows and how it answers input. A window without content draws nothing:
// what lies beneath shows through it. The simulated desktop calls Paint lazily, when the screen is
// captured and the window is new, resized, or was reported changed.
#pragma once

#include "platform/geometry.h"
#include "platform/port.h"
#include "platform/sim/sim_canvas.h"
#include "platform/sim/sim_keys.h"

namespace morvane {

struct SimMouseEvent {
  enum class Kind { kDown, kMove, kUp };
  Kind kind = Kind::kMove;
  // The logical button (kLeft is the primary one, after any swap); meaningless for a move.
  MouseButton button = MouseButton::kLeft;
  Point windowPoint;  // relative to the top-left corner of the receiving window's rectangle
  Point screenPoint;
  bool primaryDown = false;  // the logical primary button is held after this event
};

struct SimKeyEvent {
  KeyCode key = 0;
  bool down = false;
  bool controlDown = false;  // a Control key is held (after this event)
};

class SimWindowContent {
 public:
  virtual ~SimWindowContent() = default;
  // Draws the whole window into `canvas` (sized to the window; only its kept block is stored).
  virtual void Paint(SimCanvas& canvas) = 0;
  // Input for this window. True when the window's picture changed and must be painted again.
  virtual bool OnMouse(const SimMouseEvent&) { return false; }
  virtual bool OnKey(const SimKeyEvent&) { return false; }
  // The window's size changed (it is painted afresh anyway).
  virtual void OnResize(Size) {}
  // The top-level window was moved to a monitor of another display scale (percent), or its
  // monitor's scale changed; the window keeps its size in device pixels.
  virtual void OnDisplayScale(int32_t /*percent*/) {}
  // Asked before every composition: true when the picture changed by itself (with the passing of
  // time, say) since it was last painted.
  virtual bool NeedsPaint() const { return false; }
};

// A window painted in one colour.
class SimSolidContent : public SimWindowContent {
 public:
  explicit SimSolidContent(Color color) : color_(color) {}
  void Paint(SimCanvas& canvas) override { canvas.Fill(color_); }

 private:
  Color color_;
};

}  // namespace morvane
