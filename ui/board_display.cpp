#include "ui/board_display.h"

#include <algorithm>
#include <cstdint>

#include "imaging/capture.h"

namespace morvane {
namespace {

constexpr int32_t kMoveCode = 13;

}  // namespace

BoardDisplay::BoardDisplay(const BoardPictures& pictures, SharedBoardState& shared)
    : pictures_(pictures),
      shared_(shared),
      background_(LoadResourceBitmap(kBackgroundId)),
      marker_(CTransBmp::Load(kMarkerId)) {
  controlPoints_.fill(Point{60, 80});
  controlPoints_[0] = Point{60, 60};
  controlPoints_[9] = Point{60, 60};
  controlPoints_[kDealPosition] = Point{60, 61};
  hintPoints_.fill(Point{-1, -1});
  previousHintPoints_.fill(Point{-1, -1});
}

bool BoardDisplay::Shows(std::size_t position) const {
  return position < boardText_.size() && boardText_[position] == 'X';
}

void BoardDisplay::SetBoard(const BoardText& text) {
  boardText_ = text;
  if (view_ != nullptr) view_->InvalidateAll();
}

void BoardDisplay::Clear() {
  boardText_.clear();
  hintPoints_.fill(Point{-1, -1});
  if (view_ != nullptr) view_->InvalidateAll();
}

bool BoardDisplay::BoardScale(int32_t& width, int32_t& height, double& fx, double& fy) const {
  const InclusiveRect& area = pictures_.BoardPictureRect();
  const int64_t w = static_cast<int64_t>(area.right) - area.left + 1;
  const int64_t h = static_cast<int64_t>(area.bottom) - area.top + 1;
  if (w <= 0 || h <= 0) return false;
  width = static_cast<int32_t>(std::min<int64_t>(w, kMaxBoardWidth));
  height = static_cast<int32_t>(std::min<int64_t>(h, kMaxBoardHeight));
  fx = static_cast<double>(width) / static_cast<double>(w);
  fy = static_cast<double>(height) / static_cast<double>(h);
  return true;
}

void BoardDisplay::SetMoves(const MoveList& moves) {
  paintCounter_ = 0;
  hintPoints_.fill(Point{-1, -1});

  if (!moves.empty()) {
    const int32_t code = moves.front();
    if (code == kMoveCode) {
      int32_t width = 0, height = 0;
      double fx = 0, fy = 0;
      if (BoardScale(width, height, fx, fy)) {
        const InclusiveRect& area = pictures_.BoardPictureRect();
        const Point ends[2] = {shared_.movePoint.Load(), shared_.targetPoint.Load()};
        for (int32_t i = 0; i < 2; ++i) {
          if (ends[i] == Point{-1, -1}) continue;
          hintPoints_[i] =
              Point{static_cast<int32_t>((static_cast<double>(ends[i].x) - area.left) * fx + 1),
                    static_cast<int32_t>((static_cast<double>(ends[i].y) - area.top) * fy + 6)};
        }
      }
    } else if (code >= 0 && code < static_cast<int32_t>(kBoardTextLength)) {
      hintPoints_[0] = controlPoints_[code];
    }
  }

  if (hintPoints_ != previousHintPoints_) blink_ = 0;
  previousHintPoints_ = hintPoints_;
  if (view_ != nullptr) view_->InvalidateAll();
}

void BoardDisplay::DrawControlPicture(Canvas& canvas, int32_t position) const {
  const Bitmap& picture = pictures_.ControlPicture(position);
  if (!picture.IsNull()) canvas.DrawTransparent(picture, controlPoints_[position]);
}

void BoardDisplay::Paint(Canvas& canvas, bool alwaysHint) {
  canvas.DrawBitmap(background_, kControlOrigin, Point{0, 0}, canvas.GetSize());
  if (boardText_.empty()) return;

  bool drawn = false;
  for (int32_t i = 0; i <= 9 && !drawn; ++i) {
    if (Shows(static_cast<std::size_t>(i))) {
      DrawControlPicture(canvas, i);
      drawn = true;
    }
  }
  for (int32_t p : {9, 10, 11}) {
    if (drawn) break;
    if (Shows(static_cast<std::size_t>(p)) && controlPoints_[p] == hintPoints_[0]) {
      DrawControlPicture(canvas, p);
      drawn = true;
    }
  }
  if (!drawn) {
    int32_t width = 0, height = 0;
    double fx = 0, fy = 0;
    const Bitmap& board = pictures_.BoardPicture();
    if (!board.IsNull() && BoardScale(width, height, fx, fy)) {
      canvas.StretchBitmap(board, kBoardOrigin, Size{width, height}, WhitePixels::kTransparent);
    }
  }

  for (Point& hint : hintPoints_) {
    if (hint.x < 0 || hint.y < 0) continue;
    if (!(blink_ != 0 && alwaysHint)) {
      marker_.Draw(canvas, Point{hint.x - kMarkerOffset, hint.y - kMarkerOffset});
    }
    if (paintCounter_ > kBlinkPaints || !alwaysHint) hint = Point{-1, -1};
  }

  if (paintCounter_ < INT32_MAX) ++paintCounter_;
  blink_ = blink_ != 0 ? 0 : 1;
}

}  // namespace morvane
