// BoardDisplay: the panel at the top of the main window. It shows, in miniature, what the screen
// reader sees and what the engine advises: the scaled picture of the game's board with a marker on
// the card to move and on the place to move it to, or, while the game shows a control to click,
// that control's picture with the marker on it.
//
// The logic is toolkit-free: the front-end's control forwards its paint messages to Paint (with a
// buffered canvas, so the window gets the finished picture in one copy) and implements
// BoardDisplayView. Display coordinates are pixels of the control.
#pragma once

#include <array>
#include <cstdint>

#include "engine/board.h"
#include "engine/engine.h"
#include "imaging/bitmap.h"
#include "platform/geometry.h"
#include "ui/canvas.h"
#include "ui/trans_bmp.h"

namespace morvane {

// The pictures the screen reader keeps for the display.
class BoardPictures {
 public:
  virtual ~BoardPictures() = default;
  // The picture of control `position` (0..13) of the board text; null until first seen.
  virtual const Bitmap& ControlPicture(int32_t position) const = 0;
  // The board area as last captured, and where it lies (game-window coordinates).
  virtual const Bitmap& BoardPicture() const = 0;
  virtual const InclusiveRect& BoardPictureRect() const = 0;
};

// What the display asks of its control.
class BoardDisplayView {
 public:
  virtual ~BoardDisplayView() = default;
  // Marks the whole control for repainting, with its background erased.
  virtual void InvalidateAll() = 0;
};

class BoardDisplay {
 public:
  static constexpr int32_t kHintCount = 5;
  static constexpr uint16_t kBackgroundId = 156;
  static constexpr uint16_t kMarkerId = 158;
  // Where the control lies in the window's client area, and so in the skin.
  static constexpr Point kControlOrigin{8, 11};
  static constexpr Point kBoardOrigin{1, 6};
  static constexpr int32_t kMaxBoardWidth = 210;
  static constexpr int32_t kMaxBoardHeight = 160;
  // The marker's point is its tip's centre: the picture is drawn 12 pixels up and left of it.
  static constexpr int32_t kMarkerOffset = 12;
  // Above this many paints after SetMoves, blinking markers are forgotten.
  static constexpr int32_t kBlinkPaints = 5;

  // Loads the skin and the marker. `pictures` and `shared` must outlive the display.
  explicit BoardDisplay(const BoardPictures& pictures, SharedBoardState& shared = SharedBoard());

  // `view` may be null (nothing is then asked of a control) and must outlive the display.
  void SetView(BoardDisplayView* view) { view_ = view; }

  void SetBoard(const BoardText& text);
  // Nothing but the background: no board, no control, no marker.
  void Clear();
  void SetMoves(const MoveList& moves);
  void Paint(Canvas& canvas, bool alwaysHint);
  // The background is never erased: Paint covers the whole control.
  bool OnEraseBackground() const { return false; }

  const BoardText& ShownBoardText() const { return boardText_; }
  Point HintPoint(int32_t i) const { return hintPoints_[i]; }
  Point PreviousHintPoint(int32_t i) const { return previousHintPoints_[i]; }
  Point ControlPoint(int32_t position) const { return controlPoints_[position]; }
  bool BlinkFlag() const { return blink_ != 0; }
  int32_t PaintCounter() const { return paintCounter_; }

 private:
  bool Shows(std::size_t position) const;
  // The board picture's size on the display, min(w, 210) x min(h, 160); false when the board
  // area is empty or inverted.
  bool BoardScale(int32_t& width, int32_t& height, double& fx, double& fy) const;
  void DrawControlPicture(Canvas& canvas, int32_t position) const;

  const BoardPictures& pictures_;
  SharedBoardState& shared_;
  BoardDisplayView* view_ = nullptr;

  BoardText boardText_;
  Bitmap background_;
  std::array<Point, kHintCount> hintPoints_;
  CTransBmp marker_;
  std::array<Point, kBoardTextLength> controlPoints_;

  std::array<Point, kHintCount> previousHintPoints_;
  uint8_t blink_ = 0;
  int32_t paintCounter_ = 0;
};

}  // namespace morvane
