// The practice game's label font: our own 5 x 7 pixel capitals, digits and a little punctuation,
// drawn at a whole-number scale. Glyphs are proportional (blank side columns trimmed); lower-case
// letters are drawn as capitals; characters without a glyph are drawn as a space.
#pragma once

#include <cstdint>
#include <string_view>

#include "practice/framebuffer.h"

namespace morvane::practice {

constexpr int32_t kFontHeight = 7;

int32_t TextWidth(std::string_view text, int32_t scale);
// Draws with the top-left corner of the first glyph at (x, y).
void DrawText(Framebuffer& fb, int32_t x, int32_t y, std::string_view text, int32_t scale,
              Color color);
// Centres the text horizontally on centreX and vertically on centreY.
void DrawTextCentred(Framebuffer& fb, int32_t centreX, int32_t centreY, std::string_view text,
                     int32_t scale, Color color);

}  // namespace morvane::practice
