// Rendered practice pages as the screen reader meets them: each page becomes the window snapshot,
// and the reader's searches run on it through the embedded resource bitmaps.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "imaging/bitmap.h"
#include "platform/geometry.h"
#include "platform/window_handle.h"
#include "practice/framebuffer.h"
#include "practice/session.h"

namespace morvane::pictures::testing {

// Any handle but the desktop's: reads cut from the window snapshot.
constexpr WindowHandle kGameWindow = 0x7A11;
constexpr InclusiveRect kWholePage = {0, 0, 847, 599};
constexpr Point kNotFound = {-1, -1};

// Makes the page the window snapshot, 32 bits a pixel as a screen capture holds it.
void ShowPage(const practice::Framebuffer& page);

// A search of resource `id` in `rect` of the snapshot as the reader makes it: MatchTolerance set
// just before and back to 0 after; percent < 0 is the exact search. The match centre or (-1,-1).
Point FindResource(uint16_t id, const InclusiveRect& rect, int32_t tolerance, int32_t percent = -1);

struct Page {
  std::string name;
  practice::Session session;
  practice::Framebuffer picture;
};

// Many pages of every kind: running games of many seeds at many points, games that have ended
// (lost and won) and their end-of-game screens, the site page, and site overlays with each button.
const std::vector<Page>& ManyPages();

}  // namespace morvane::pictures::testing
