#include "app/move_effect_watch.h"

#include <algorithm>
#include <iterator>

namespace morvane {

MoveEffectWatch::Verdict MoveEffectWatch::Before(const PlayedPosition& position,
                                                 const PlayedMove& move, uint32_t now) const {
  if (!tracking_) return Verdict::kPlay;
  const int32_t pauses = static_cast<int32_t>(std::size(kRetryPausesMs));
  const bool triesLeft = retries_ < pauses && presses_ + lastTryPresses_ <= kPressBudget;
  const bool sameTry = position == position_ && move == move_;
  if (triesLeft && !sameTry) return Verdict::kPlay;
  const uint32_t pause = triesLeft ? kRetryPausesMs[retries_] : kGiveUpPauseMs;
  if (now - lastTryTick_ < pause) return Verdict::kWait;
  return triesLeft ? Verdict::kPlay : Verdict::kGiveUp;
}

void MoveEffectWatch::Played(const PlayedPosition& position, const PlayedMove& move, uint32_t now,
                             int32_t presses) {
  if (presses <= 0) return;
  if (tracking_) {
    ++retries_;
    presses_ += presses;
  } else {
    tracking_ = true;
    retries_ = 0;
    presses_ = presses;
  }
  position_ = position;
  move_ = move;
  if (std::find(tried_.begin(), tried_.end(), position) == tried_.end()) {
    tried_.push_back(position);
  }
  lastTryPresses_ = presses;
  lastTryTick_ = now;
}

void MoveEffectWatch::Read(const PlayedPosition& position, bool pageClear) {
  if (!tracking_ || !pageClear) return;
  if (std::find(tried_.begin(), tried_.end(), position) == tried_.end()) Reset();
}

}  // namespace morvane
