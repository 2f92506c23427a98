// The application's icons, drawn by our own code at 32 and 16 pixels: 128 the application (a card
// on green felt), 133 play (the options dialog's sound test), 134 browse (choosing a sound file).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "practice/framebuffer.h"

namespace morvane::pictures {

struct IconResource {
  uint16_t id = 0;
  std::string name;                          // the file is resources/icons/<id>_<name>.ico
  std::vector<practice::Framebuffer> sizes;  // 32 x 32 first, then 16 x 16
};

std::vector<IconResource> DrawIcons();

// The application's icon (128) drawn at any size from 16 pixels on; below 24 pixels it shows one
// card instead of two, so that it stays legible.
practice::Framebuffer ApplicationIcon(int32_t size);

}  // namespace morvane::pictures
