#include "ui/skin_dialog.h"

#include <cmath>
#include <utility>

#include "imaging/capture.h"

namespace morvane {
namespace {}  // namespace

ButtonBitmapSet AutoPlayButtonBitmaps(bool autoPlayOn) {
  return autoPlayOn ? button_bitmaps::kStop : button_bitmaps::kAutoPlay;
}

ButtonBitmapSet CollapseButtonBitmaps(bool expanded) {
  return expanded ? button_bitmaps::kCollapse : button_bitmaps::kExpand;
}

CSkinDialog::CSkinDialog(int32_t templateId, uint16_t skinBitmapId, SkinDialogView* view)
    : view_(view), templateId_(templateId), skin_(LoadResourceBitmap(skinBitmapId)) {}

int32_t CSkinDialog::ButtonIndex(int32_t buttonId) const {
  for (int32_t i = 0; i < 4; ++i) {
    if (kMainWindowButtons[static_cast<std::size_t>(i)] == buttonId) return i;
  }
  return -1;
}

CBitmapBtn* CSkinDialog::Button(int32_t buttonId) {
  const int32_t i = ButtonIndex(buttonId);
  return i < 0 ? nullptr : &buttons_[i];
}

const CBitmapBtn* CSkinDialog::Button(int32_t buttonId) const {
  const int32_t i = ButtonIndex(buttonId);
  return i < 0 ? nullptr : &buttons_[i];
}

void CSkinDialog::SetButtonBitmaps(int32_t buttonId, const ButtonBitmapSet& set) {
  if (CBitmapBtn* button = Button(buttonId)) button->SetBitmaps(set);
  if (view_ != nullptr) view_->ShowBitmapSet(buttonId, set);
}

void CSkinDialog::EnableButton(int32_t buttonId, bool enabled) {
  const int32_t i = ButtonIndex(buttonId);
  if (i < 0) return;
  buttonEnabled_[i] = enabled;
  if (view_ != nullptr) view_->EnableButton(buttonId, enabled);
}

bool CSkinDialog::IsButtonEnabled(int32_t buttonId) const {
  const int32_t i = ButtonIndex(buttonId);
  return i >= 0 && buttonEnabled_[i];
}

void CSkinDialog::PaintButton(int32_t buttonId, Canvas& canvas, bool selected) const {
  if (const CBitmapBtn* button = Button(buttonId)) {
    button->Draw(canvas, canvas.GetSize(), selected, !IsButtonEnabled(buttonId));
  }
}

void CSkinDialog::OnInitDialog(const Rect& clientRect) {
  expanded_ = 1;
  clientRect_ = clientRect;
  SetButtonBitmaps(kAutoPlayButton, button_bitmaps::kAutoPlay);
  SetButtonBitmaps(kPlayHintButton, button_bitmaps::kPlayHint);
  SetButtonBitmaps(kShowHintButton, button_bitmaps::kShowHint);
  SetButtonBitmaps(kCollapseButton, button_bitmaps::kCollapse);
}

bool CSkinDialog::SetStatusText(uint32_t cell, std::string text, bool redraw) {
  if (cell >= kStatusCellCount) return false;
  statusTexts_[cell] = std::move(text);
  if (redraw && view_ != nullptr) view_->InvalidateRect(statusCells_[cell], true);
  return true;
}

void CSkinDialog::SetStatusFont(const std::string& face, int32_t points, bool bold, bool italic) {
  FontSpec font;
  font.face = face;
  font.height = -static_cast<int32_t>(std::lround(static_cast<double>(points) * 96.0 / 72.0));
  font.weight = bold ? 700 : 400;
  font.italic = italic;
  statusFont_ = std::move(font);
}

void CSkinDialog::ShowAutoPlayState(bool autoPlayOn) {
  SetButtonBitmaps(kAutoPlayButton, AutoPlayButtonBitmaps(autoPlayOn));
  if (autoPlayOn) {
    EnableButton(kShowHintButton, false);
    EnableButton(kPlayHintButton, false);
  } else {
    EnableButton(kPlayHintButton, true);
    EnableButton(kShowHintButton, IsExpanded());
  }
  if (view_ != nullptr) view_->UpdateAndInvalidateAll();
}

void CSkinDialog::ShowExpandedState(bool expanded) {
  SetButtonBitmaps(kCollapseButton, CollapseButtonBitmaps(expanded));
  if (view_ != nullptr) view_->UpdateAndInvalidateAll();
}

std::array<Rect, CSkinDialog::kStatusCellCount> CSkinDialog::StatusCellsFor(int32_t w, int32_t h) {
  return {{
      {9, h - 20, w - 75, h - 3},
      {w - 59, h - 19, w, h - 4},
      {w - 218, h - 137, w - 116, h - 124},
      {w - 115, h - 138, w - 5, h - 125},
      {w - 218, h - 121, w - 116, h - 106},
      {w - 115, h - 123, w - 5, h - 108},
  }};
}

void CSkinDialog::OnSize(int32_t width, int32_t height) {
  if (height <= 0) return;
  clientRect_ = Rect{0, 0, width, height};
  statusCells_ = StatusCellsFor(width, height);
}

void CSkinDialog::Paint(Canvas& canvas) {
  const Size size = canvas.GetSize();
  clientRect_ = Rect{0, 0, size.width, size.height};
  const Point from{0, IsExpanded() ? 0 : collapseOffset_};
  canvas.DrawBitmap(skin_, from, Point{0, 0}, size);

  if (!statusFont_) SetStatusFont("Arial", kStatusFontPoints, false, false);
  TextFormat format;
  format.font = *statusFont_;
  format.color = kStatusTextColor;
  format.horizontal = HorizontalAlign::kLeft;
  format.vertical = VerticalAlign::kTop;
  for (int32_t i = 0; i < kStatusCellCount; ++i) {
    if (!statusTexts_[i].empty()) canvas.DrawText(statusTexts_[i], statusCells_[i], format);
  }
}

}  // namespace morvane
