#include "app/dialog_layout.h"

#include "ui/bitmap_button.h"

namespace morvane {

Point ButtonPlace(int32_t buttonId) {
  switch (buttonId) {
    case kShowHintButton:
      return {10, 233};
    case kPlayHintButton:
      return {10, 268};
    case kAutoPlayButton:
      return {121, 233};
    case kCollapseButton:
      return {121, 268};
    default:
      return {0, 0};
  }
}

std::optional<HighResolutionLayout> LayoutForResolution(int32_t dpiSum, Size skin) {
  if (dpiSum < 194) return std::nullopt;
  const double heightFactor = dpiSum >= 290 ? 1.39 : dpiSum >= 242 ? 1.21 : 1.18;
  HighResolutionLayout layout;
  layout.boardDisplay = {8, 11, 8 + 220, 11 + 180};
  layout.window = {static_cast<int32_t>(skin.width * 1.03),
                   static_cast<int32_t>(skin.height * heightFactor)};
  return layout;
}

}  // namespace morvane
