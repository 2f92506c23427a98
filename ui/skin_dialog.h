// CSkinDialog: the logic of the skinned main window, without a toolkit. The window's whole client
// area is the skin bitmap; six status cells are drawn as white text onto it; four bitmap buttons
// show the picture set of their state. The main dialog derives from it; a front-end window owns
// the dialog, forwards its paint and size messages, and implements SkinDialogView for what the
// logic asks of the window.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "imaging/bitmap.h"
#include "platform/geometry.h"
#include "ui/bitmap_button.h"
#include "ui/canvas.h"

namespace morvane {

// What the skin logic asks of its window.
class SkinDialogView {
 public:
  virtual ~SkinDialogView() = default;
  virtual void InvalidateRect(const Rect& box, bool eraseBackground) = 0;
  // Paints what is pending now, then marks the whole window for repainting.
  virtual void UpdateAndInvalidateAll() = 0;
  virtual void EnableButton(int32_t buttonId, bool enabled) = 0;
  // The button's window now shows `set` (it drops its hot look and the mouse capture).
  virtual void ShowBitmapSet(int32_t buttonId, const ButtonBitmapSet& set) = 0;
};

// The picture set a button shows in a state.
ButtonBitmapSet AutoPlayButtonBitmaps(bool autoPlayOn);
ButtonBitmapSet CollapseButtonBitmaps(bool expanded);

class CSkinDialog {
 public:
  static constexpr int32_t kStatusCellCount = 6;
  static constexpr int32_t kCollapseOffset = 232;
  static constexpr uint16_t kMainSkinId = 156;
  static constexpr int32_t kMainTemplateId = 102;
  static constexpr Color kStatusTextColor = MakeColor(255, 255, 255);
  static constexpr int32_t kStatusFontPoints = 10;

  // Loads the skin bitmap. `view` may be null (nothing is then asked of a window) and must
  // outlive the dialog otherwise.
  CSkinDialog(int32_t templateId, uint16_t skinBitmapId, SkinDialogView* view);
  virtual ~CSkinDialog() = default;
  CSkinDialog(const CSkinDialog&) = delete;
  CSkinDialog& operator=(const CSkinDialog&) = delete;

  // The window, once it exists (null: none).
  void SetView(SkinDialogView* view) { view_ = view; }

  // Dialog initialisation: expanded, the client rectangle, and the buttons' first picture sets
  // (AUTOPLAY, Play Hint, Show Hint, COLLAPSE).
  void OnInitDialog(const Rect& clientRect);

  // False, and nothing changes, for a cell above 5. Otherwise stores the text and, with
  // `redraw`, invalidates the cell (background erased).
  bool SetStatusText(uint32_t cell, std::string text, bool redraw);
  // Replaces the status font: height -(points x 96 / 72, to the nearest integer), weight 700 when
  // bold or else 400.
  void SetStatusFont(const std::string& face, int32_t points, bool bold, bool italic);

  // On: STOP pictures on AutoPlay, Show Hint and Play Hint disabled. Off: AUTOPLAY pictures,
  // Play Hint enabled, Show Hint enabled only while expanded. Then the whole window repaints.
  virtual void ShowAutoPlayState(bool autoPlayOn);
  // COLLAPSE pictures when expanded, EXPAND pictures when not; then the whole window repaints.
  virtual void ShowExpandedState(bool expanded);

  // Size message: with a height above 0, the client rectangle and the six status cells follow.
  void OnSize(int32_t width, int32_t height);
  // Paints the skin (from row 0 while expanded, from the collapse offset while collapsed) and the
  // six texts. Creates the status font (Arial, 10 points) when there is none.
  void Paint(Canvas& canvas);
  // The background is never erased: the skin covers all of it.
  bool OnEraseBackground() const { return false; }

  // Enables or disables a button (the view is told) and remembers it.
  void EnableButton(int32_t buttonId, bool enabled);
  bool IsButtonEnabled(int32_t buttonId) const;
  // Paints a button onto its own surface: its current picture set, disabled as remembered here.
  void PaintButton(int32_t buttonId, Canvas& canvas, bool selected) const;
  // The button with that control id; null for any other id.
  CBitmapBtn* Button(int32_t buttonId);
  const CBitmapBtn* Button(int32_t buttonId) const;

  bool IsExpanded() const { return expanded_ != 0; }
  void SetExpanded(bool expanded) { expanded_ = expanded ? 1 : 0; }
  int32_t CollapseOffset() const { return collapseOffset_; }
  void SetCollapseOffset(int32_t offset) { collapseOffset_ = offset; }

  int32_t TemplateId() const { return templateId_; }
  const Bitmap& Skin() const { return skin_; }
  const Rect& ClientRect() const { return clientRect_; }
  const std::string& StatusText(int32_t cell) const { return statusTexts_[cell]; }
  const Rect& StatusCell(int32_t cell) const { return statusCells_[cell]; }
  const std::optional<FontSpec>& StatusFont() const { return statusFont_; }

  // The six cells for a client area of `width` x `height`.
  static std::array<Rect, kStatusCellCount> StatusCellsFor(int32_t width, int32_t height);

 private:
  int32_t ButtonIndex(int32_t buttonId) const;
  void SetButtonBitmaps(int32_t buttonId, const ButtonBitmapSet& set);

  SkinDialogView* view_;
  int32_t templateId_;
  // AutoPlay, Play Hint, Show Hint, Collapse.
  std::array<CBitmapBtn, 4> buttons_;
  std::array<bool, 4> buttonEnabled_ = {true, true, true, true};
  std::optional<FontSpec> statusFont_;
  std::array<std::string, kStatusCellCount> statusTexts_;
  std::array<Rect, kStatusCellCount> statusCells_ = {};
  Bitmap skin_;
  Rect clientRect_;
  int32_t expanded_ = 0;
  int32_t collapseOffset_ = kCollapseOffset;
};

}  // namespace morvane
