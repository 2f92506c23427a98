// Whether the moves auto-play performs take effect. Injected input can be dropped without a word
// from the system (a browser running with higher rights than Morvane, another program holding the
// pointer): the board then stays as it was and the engine answers it with the same move again.
// The watch lets such a move be tried again only after growing pauses, so that a slow repaint
// never counts against it, and gives up once the tries or their presses run out.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/board.h"
#include "platform/geometry.h"

namespace morvane {

// What a move list is played on: the screen's marks, the piles and the bonus count read.
struct PlayedPosition {
  BoardText text;
  Board piles;
  int32_t bonusCount = 0;
  friend bool operator==(const PlayedPosition&, const PlayedPosition&) = default;
};

// What is played: the list, and for the engine's move its two points.
struct PlayedMove {
  std::vector<int32_t> list;
  Point from{-1, -1};
  Point to{-1, -1};
  friend bool operator==(const PlayedMove&, const PlayedMove&) = default;
};

class MoveEffectWatch {
 public:
  // The pause before each new try of a move that had no effect, from the end of the try before
  // it; then how long the board must stay as it was after the last try before the watch gives up.
  static constexpr uint32_t kRetryPausesMs[] = {1500, 3000, 5000, 7000, 9000};
  static constexpr uint32_t kGiveUpPauseMs = 10000;
  // The presses that tries without effect may take in all.
  static constexpr int32_t kPressBudget = 12;

  enum class Verdict {
    kPlay,    // play the move
    kWait,    // click nothing now; read the board again later
    kGiveUp,  // the moves have no effect
  };

  // Before `move` is played on `position` at tick `now`. Until input is shown to work, every try
  // counts, whatever move and position it was made on: another move is played at once while tries
  // and presses are left, and the same move again only after its pause.
  Verdict Before(const PlayedPosition& position, const PlayedMove& move, uint32_t now) const;
  // After `move` was played on `position`, ending at tick `now`, with `presses` button presses.
  // A try that pressed nothing (abandoned before its press) is no try.
  void Played(const PlayedPosition& position, const PlayedMove& move, uint32_t now,
              int32_t presses);
  // Every board read, `pageClear` when no other window lay over the page as it was read. Only a
  // clear read of a position that no try since the last such proof was played on shows that input
  // works: a read under a pop-up may show anything, and a board that only comes back to where a
  // try was made shows nothing new.
  void Read(const PlayedPosition& position, bool pageClear);
  void Reset() { *this = MoveEffectWatch{}; }

  // Tries beyond the first since input last showed that it works, and the presses of all of them.
  int32_t Retries() const { return retries_; }
  int32_t Presses() const { return presses_; }

 private:
  bool tracking_ = false;
  PlayedPosition position_;
  PlayedMove move_;
  uint32_t lastTryTick_ = 0;
  int32_t retries_ = 0;
  int32_t presses_ = 0;
  int32_t lastTryPresses_ = 0;
  // The positions tries were made on since input last showed that it works.
  std::vector<PlayedPosition> tried_;
};

}  // namespace morvane
