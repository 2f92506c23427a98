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

}  // namespace morvane::pictures
