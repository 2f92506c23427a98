// The practice page's WebAssembly entry points. The page's script (shell.html) owns the canvas,
// the events and the animation frames; it calls these with canvas pixel coordinates and copies
// the picture out of the module's memory when a frame is due and the page has changed.
#include <emscripten/emscripten.h>

#include <memory>
#include <string>

#include "web/practice_page.h"

namespace {

std::unique_ptr<morvane::web::PracticePage> page;
std::string text;  // the last string handed to the script; stays valid until the next one

const char* Hand(std::string value) {
  text = std::move(value);
  return text.c_str();
}

}  // namespace

extern "C" {

// Starts the session the query string asks for; returns the values it ignored, one per line.
EMSCRIPTEN_KEEPALIVE const char* practice_start(const char* query) {
  std::vector<std::string> problems;
  page = std::make_unique<morvane::web::PracticePage>(
      morvane::web::ParsePageQuery(query != nullptr ? query : "", &problems));
  std::string joined;
  for (const std::string& problem : problems) joined += problem + "\n";
  return Hand(joined);
}

EMSCRIPTEN_KEEPALIVE void practice_pointer_down(int x, int y) {
  page->PointerDown(x, y);
}
EMSCRIPTEN_KEEPALIVE void practice_pointer_move(int x, int y) {
  page->PointerMove(x, y);
}
EMSCRIPTEN_KEEPALIVE void practice_pointer_up(int x, int y) {
  page->PointerUp(x, y);
}

EMSCRIPTEN_KEEPALIVE int practice_needs_redraw() {
  return page->NeedsRedraw() ? 1 : 0;
}

// Draws the page and returns the address of its RGBA bytes (848 x 600 x 4).
EMSCRIPTEN_KEEPALIVE const uint8_t* practice_render() {
  return page->Render().data();
}

EMSCRIPTEN_KEEPALIVE const char* practice_title() {
  return Hand(page->Title());
}

EMSCRIPTEN_KEEPALIVE int practice_games() {
  return page->Session().GamesPlayed();
}
EMSCRIPTEN_KEEPALIVE int practice_wins() {
  return page->Session().GamesWon();
}

}  // extern "C"
