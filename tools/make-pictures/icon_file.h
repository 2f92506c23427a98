// Writing Windows icon (.ico) files: one or more square images of 32-bit colour with a transparency
// mask, as the resource compiler and LoadImage expect them.
#pragma once

#include <cstdint>
#include <vector>

#include "practice/framebuffer.h"

namespace morvane::pictures {

// The colour that marks the transparent pixels of an icon's drawing (magenta).
constexpr Color kIconTransparent = MakeColor(255, 0, 255);

// The .ico file of the images (each square, 1 to 256 pixels a side), in the order given. Pixels of
// kIconTransparent are fully transparent (alpha 0, mask bit set); every other pixel is opaque.
// Empty when an image is not square or out of range.
std::vector<uint8_t> EncodeIcon(const std::vector<practice::Framebuffer>& images);

}  // namespace morvane::pictures
