// Writing an icon's drawing as a PNG file with transparency (8-bit RGBA), for the desktop's icon
// theme: the pixels of kIconTransparent become fully transparent, every other pixel is opaque.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "practice/framebuffer.h"

namespace morvane::pictures {

// The PNG file's bytes; empty when the image is empty or cannot be compressed.
std::vector<uint8_t> EncodePngIcon(const practice::Framebuffer& image);

// The hicolor theme's application icons of Morvane, drawn at every size the desktop asks for:
// <dir>/hicolor/<n>x<n>/apps/morvane.png. Returns the files written; empty with `error` set when
// one could not be written.
std::vector<std::string> WriteDesktopIcons(const std::string& dir, std::string& error);

// The sizes of WriteDesktopIcons.
inline constexpr int32_t kDesktopIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

}  // namespace morvane::pictures
