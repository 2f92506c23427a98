// Draws the practice site's page, 848 x 600, for the session's current screen.
#pragma once

#include "practice/framebuffer.h"
#include "practice/session.h"

namespace morvane::practice {

// Colours of the board that the screen pictures are cut from.
constexpr Color kFelt = MakeColor(69, 115, 83);
constexpr Color kRimLip = MakeColor(196, 150, 100);  // light-brown inner edge of the rim
constexpr Color kRimBand = MakeColor(60, 38, 22);    // dark band between rim and felt
constexpr Color kRimWood = MakeColor(128, 82, 44);
constexpr Color kBoardSpot = MakeColor(122, 74, 38);  // the brown spot near the top-left
constexpr Color kSlate = MakeColor(41, 44, 55);       // site header, sidebar, home icon ground

// Resizes `fb` to the page and draws the whole page.
void RenderPage(const Session& session, Framebuffer& fb);
Framebuffer RenderPage(const Session& session);

}  // namespace morvane::practice
