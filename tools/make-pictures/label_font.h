// The bold capitals of the button labels: 9 rows tall, strokes two pixels wide, one blank column
// between letters. Only the letters the labels use are drawn; any other character is a space.
#pragma once

#include <cstdint>
#include <string_view>

#include "practice/framebuffer.h"

namespace morvane::pictures {

constexpr int32_t kLabelFontHeight = 9;

int32_t LabelWidth(std::string_view text);
// Draws with the top-left corner of the first letter at (x, y).
void DrawLabel(practice::Framebuffer& fb, int32_t x, int32_t y, std::string_view text, Color color);

}  // namespace morvane::pictures
