// The search templates, cut from the practice game's own renders: the board anchors and the home
// icon that name the screens, the card edge that finds the cards of a pile, and the pieces of the
// controls that the board reader looks for.
#pragma once

#include <vector>

#include "tools/make-pictures/resource_bitmap.h"

namespace morvane::pictures {

// In id order: 157, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 986, 987, 988, 989, 990,
// 993, 994. Pairs the reader tries one after the other hold the same picture, except 205 and 206
// (206 is the same lettering one step lighter) and the pairs of the site overlay's buttons, which
// are cut a little differently.
std::vector<ResourceBitmap> CutTemplates();

}  // namespace morvane::pictures
