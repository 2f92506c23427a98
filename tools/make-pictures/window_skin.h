// The main window's pictures, drawn by our own code: the skin (156), the four buttons in their
// states (138 to 164) and the hint marker of the board display (158).
//
// The skin is 227 x 328: the display panel behind the board display (the control at (8,11)), the
// statistics bar behind status cells 2 to 5, four wells for the 97 x 34 buttons at (10,233),
// (121,233), (10,268) and (121,268), and the status strip behind cells 0 and 1. Collapsing the
// window shows the skin from row 232 down: the buttons and the status strip alone.
#pragma once

#include <vector>

#include "platform/geometry.h"
#include "tools/make-pictures/resource_bitmap.h"

namespace morvane::pictures {

constexpr int32_t kSkinWidth = 227;
constexpr int32_t kSkinHeight = 328;
constexpr int32_t kButtonWidth = 97;
constexpr int32_t kButtonHeight = 34;
constexpr Point kButtonPlaces[4] = {{10, 233}, {121, 233}, {10, 268}, {121, 268}};
constexpr int32_t kCollapseOffset = 232;

// Where the skin shows what (in skin pixels).
constexpr InclusiveRect kDisplayPanel = {6, 9, 220, 187};  // frame included
constexpr InclusiveRect kStatisticsBar = {6, 189, 220, 225};
constexpr InclusiveRect kStatusStrip = {1, 305, 225, 326};  // the window's full width

// The text colour the window draws its status and statistics in.
constexpr Color kStatusTextColor = MakeColor(255, 255, 255);

ResourceBitmap DrawSkin();
ResourceBitmap DrawHintMarker();
// The 24 button images, in id order.
std::vector<ResourceBitmap> DrawButtons();

}  // namespace morvane::pictures
