// The practice game as a web page shows it: the session chosen by the page's query string, the
// page picture as RGBA bytes for a canvas, pointer input in canvas pixels, and the title that
// carries the session's own count. Plain C++ so that it builds natively (tests) and for
// WebAssembly alike.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "practice/framebuffer.h"
#include "practice/session.h"

namespace morvane::web {

// Reads "seed=S&overlayEvery=K&site=1" (a leading '?' allowed, any order, other keys ignored).
// seed: the first game's seed (default 1); overlayEvery: the site overlay before every K-th next
// game (default 0, never; at most 1000); site=1: start on the site page instead of the first game.
// A value that is not a plain decimal number in range leaves the default and is named in
// `problems` (one entry per bad value), so that the page can say what it ignored.
practice::SessionConfig ParsePageQuery(std::string_view query, std::vector<std::string>* problems);

// "Morvane Practice — <games> games, <wins> won".
std::string PageTitle(int games, int wins);

class PracticePage {
 public:
  explicit PracticePage(practice::SessionConfig config);

  // Pointer input in page pixels. Each returns whether the picture may have changed.
  bool PointerDown(int32_t x, int32_t y);
  bool PointerMove(int32_t x, int32_t y);
  bool PointerUp(int32_t x, int32_t y);

  // True from construction and after every input that may have changed the picture, until
  // Render() has drawn it.
  bool NeedsRedraw() const { return needsRedraw_; }
  // Draws the page (848 x 600) and returns its pixels as RGBA bytes, 4 per pixel, alpha 255,
  // row-major from the top row: what a canvas ImageData holds.
  const std::vector<uint8_t>& Render();
  const std::vector<uint8_t>& Pixels() const { return rgba_; }

  std::string Title() const;
  const practice::Session& Session() const { return session_; }

 private:
  practice::Session session_;
  practice::Framebuffer frame_;
  std::vector<uint8_t> rgba_;
  bool needsRedraw_ = true;
};

}  // namespace morvane::web
