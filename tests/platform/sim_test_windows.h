// A window content for tests: paints one colour (or a pattern from window coordinates) and keeps
// every event it receives.
#pragma once

#include <vector>

#include "platform/sim/sim_window_content.h"

namespace morvane {

class RecordingContent : public SimWindowContent {
 public:
  explicit RecordingContent(Color color, bool pattern = false) : color_(color), pattern_(pattern) {}

  void Paint(SimCanvas& canvas) override {
    ++paints;
    canvas.Fill(color_);
    if (!pattern_) return;
    // Each pixel tells its window coordinates: red x mod 256, green y mod 256.
    const Rect& kept = canvas.Kept();
    for (int32_t y = kept.top; y < kept.bottom; ++y) {
      for (int32_t x = kept.left; x < kept.right; ++x) {
        canvas.SetPixel(x, y, PatternAt(x, y));
      }
    }
  }
  bool OnMouse(const SimMouseEvent& event) override {
    mouse.push_back(event);
    return false;
  }
  bool OnKey(const SimKeyEvent& event) override {
    keys.push_back(event);
    return false;
  }
  void OnResize(Size size) override { resizes.push_back(size); }

  static Color PatternAt(int32_t x, int32_t y) {
    return MakeColor(static_cast<uint8_t>(x & 0xFF), static_cast<uint8_t>(y & 0xFF), 77);
  }

  int paints = 0;
  std::vector<SimMouseEvent> mouse;
  std::vector<SimKeyEvent> keys;
  std::vector<Size> resizes;

 private:
  Color color_;
  bool pattern_;
};

}  // namespace morvane
