// The bitmap buttons of the main window: which pictures each button shows in which state, and
// CBitmapBtn, the part of an owner-drawn bitmap button that does not depend on a toolkit (its four
// images, its hot flag and the choice of the image to draw). A front-end's button window owns one,
// forwards its mouse and focus events to the hot flag and paints through Draw.
#pragma once

#include <array>
#include <cstdint>

#include "imaging/bitmap.h"
#include "ui/canvas.h"

namespace morvane {

// Control ids of the four buttons.
constexpr int32_t kAutoPlayButton = 1003;
constexpr int32_t kShowHintButton = 1004;
constexpr int32_t kPlayHintButton = 1005;
constexpr int32_t kCollapseButton = 1006;
// The four, in the order the front-ends make their windows.
constexpr std::array<int32_t, 4> kMainWindowButtons = {kAutoPlayButton, kShowHintButton,
                                                       kPlayHintButton, kCollapseButton};

constexpr int32_t kButtonWidth = 97;
constexpr int32_t kButtonHeight = 34;

// Bitmap resource ids of one button state, in the order normal, hot, pressed, disabled.
struct ButtonBitmapSet {
  uint16_t normal = 0;
  uint16_t hot = 0;
  uint16_t pressed = 0;
  uint16_t disabled = 0;
  friend bool operator==(const ButtonBitmapSet&, const ButtonBitmapSet&) = default;
};

namespace button_bitmaps {
constexpr ButtonBitmapSet kAutoPlay{150, 151, 152, 164};  // auto-play off: reads AUTOPLAY
constexpr ButtonBitmapSet kStop{153, 154, 155, 159};      // auto-play on: reads STOP
constexpr ButtonBitmapSet kPlayHint{144, 145, 146, 162};
constexpr ButtonBitmapSet kShowHint{147, 148, 149, 163};
constexpr ButtonBitmapSet kCollapse{138, 139, 140, 160};  // expanded: reads COLLAPSE
constexpr ButtonBitmapSet kExpand{141, 142, 143, 161};    // collapsed: reads EXPAND
}  // namespace button_bitmaps

// What a button's window finds when the pointer moves over it.
struct ButtonPointer {
  enum class Under { kNothing, kThisButton, kOtherWindow };
  bool leftButtonDown = false;
  bool holdsCapture = false;  // this button holds the mouse capture
  bool activeWindow = false;  // the application has an active window
  bool hasParent = false;
  Under under = Under::kNothing;  // the window under the pointer
};

// What the button's window is to do after an event.
struct ButtonActions {
  bool takeCapture = false;
  bool releaseCapture = false;
  bool invalidate = false;
  friend bool operator==(const ButtonActions&, const ButtonActions&) = default;
};

class CBitmapBtn {
 public:
  enum Image { kNormal = 0, kHot = 1, kPressed = 2, kDisabled = 3 };

  CBitmapBtn() = default;

  // Replaces the four images by those of `set` (missing resources leave null images) and clears
  // the hot flag. The front-end also releases the mouse capture.
  void SetBitmaps(const ButtonBitmapSet& set);
  const ButtonBitmapSet& Bitmaps() const { return set_; }

  bool IsHot() const { return hot_; }
  void SetHot(bool hot) { hot_ = hot; }

  // Pressed wins over hot, hot over disabled, disabled over normal.
  static Image ChooseImage(bool selected, bool hot, bool disabled);
  const Bitmap& ImageFor(bool selected, bool disabled) const;

  // Copies the chosen image onto the button at (0,0), in the button's client size.
  void Draw(Canvas& canvas, Size clientSize, bool selected, bool disabled) const;

  // Attaching to a window: the default push button starts hot, so that it shows its hot image
  // until the pointer first leaves it.
  void OnAttach(bool isDefaultButton);
  // Hot tracking: the button turns hot and takes the capture when the pointer first comes over
  // it, and turns cold and lets the capture go when the pointer is over another window.
  ButtonActions OnMouseMove(const ButtonPointer& pointer);
  ButtonActions OnCaptureChanged();
  ButtonActions OnKillFocus();

 private:
  ButtonBitmapSet set_;
  std::array<Bitmap, 4> images_;
  bool hot_ = false;
};

}  // namespace morvane
