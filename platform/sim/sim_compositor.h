// Builds the picture a user would see: the desktop background with the windows drawn over it from
// the bottom of the stacking order up, each child over its parent and clipped to it. The work is
// lazy and incremental: a window is painted again only when it is new, resized or invalidated, and
// only the part of the screen where something changed is composed again.
#pragma once

#include <map>
#include <set>
#include <vector>

#include "platform/sim/sim_canvas.h"
#include "platform/sim/sim_screen.h"
#include "platform/sim/sim_window_content.h"
#include "platform/window_handle.h"

namespace morvane {

// One window to draw. Rectangles are in screen coordinates.
struct SimDrawItem {
  WindowHandle handle = kNoWindow;
  Rect rect;                            // the window's rectangle
  Rect clip;                            // the part of it that may show: within parents and screen
  SimWindowContent* content = nullptr;  // nullptr: draws nothing
};

class SimCompositor {
 public:
  // The window's content changed: it is painted again before the next composition.
  void Invalidate(WindowHandle window) { invalid_.insert(window); }
  // Everything is composed afresh next time.
  void InvalidateAll() { forceFull_ = true; }

  // The screen as `items` (bottom first) over `background` show it.
  const SimScreen& Compose(const SimScreen& background, const std::vector<SimDrawItem>& items);

  int PaintCount() const { return paintCount_; }
  // Pixels composed in all, for tests of the incremental work.
  uint64_t ComposedPixels() const { return composedPixels_; }

 private:
  struct Placed {
    Rect rect;
    Rect clip;
    std::size_t index = 0;
    bool drawn = false;  // has content
    SimCanvas canvas;
  };

  void AddDamage(const Rect& r);
  void Recompose(const SimScreen& background, const std::vector<SimDrawItem>& items);

  SimScreen composed_;
  uint64_t backgroundVersion_ = 0;
  bool forceFull_ = true;
  Rect damage_;  // empty when nothing changed
  std::map<WindowHandle, Placed> placed_;
  std::set<WindowHandle> invalid_;
  int paintCount_ = 0;
  uint64_t composedPixels_ = 0;
};

}  // namespace morvane
