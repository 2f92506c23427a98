#include "ui/bitmap_button.h"

#include "imaging/capture.h"

namespace morvane {

void CBitmapBtn::SetBitmaps(const ButtonBitmapSet& set) {
  set_ = set;
  images_[kNormal] = LoadResourceBitmap(set.normal);
  images_[kHot] = LoadResourceBitmap(set.hot);
  images_[kPressed] = LoadResourceBitmap(set.pressed);
  images_[kDisabled] = LoadResourceBitmap(set.disabled);
  hot_ = false;
}

CBitmapBtn::Image CBitmapBtn::ChooseImage(bool selected, bool hot, bool disabled) {
  if (selected) return kPressed;
  if (hot) return kHot;
  if (disabled) return kDisabled;
  return kNormal;
}

const Bitmap& CBitmapBtn::ImageFor(bool selected, bool disabled) const {
  return images_[ChooseImage(selected, hot_, disabled)];
}

void CBitmapBtn::Draw(Canvas& canvas, Size clientSize, bool selected, bool disabled) const {
  canvas.DrawBitmap(ImageFor(selected, disabled), Point{0, 0}, Point{0, 0}, clientSize);
}

void CBitmapBtn::OnAttach(bool isDefaultButton) {
  if (isDefaultButton) hot_ = true;
}

ButtonActions CBitmapBtn::OnMouseMove(const ButtonPointer& pointer) {
  ButtonActions actions;
  if (pointer.leftButtonDown && !hot_) return actions;
  if (!pointer.holdsCapture && pointer.activeWindow && pointer.hasParent) {
    hot_ = true;
    actions.takeCapture = true;
    actions.invalidate = true;
    return actions;
  }
  if (pointer.under != ButtonPointer::Under::kOtherWindow) return actions;
  if (hot_) {
    hot_ = false;
    actions.invalidate = true;
  }
  actions.releaseCapture = !pointer.leftButtonDown;
  return actions;
}

ButtonActions CBitmapBtn::OnCaptureChanged() {
  ButtonActions actions;
  if (hot_) {
    actions.releaseCapture = true;
    actions.invalidate = true;
  }
  return actions;
}

ButtonActions CBitmapBtn::OnKillFocus() {
  hot_ = false;
  ButtonActions actions;
  actions.invalidate = true;
  return actions;
}

}  // namespace morvane
