// The engine's entry point. All engine state is program-wide (see engine_state.h); the class
// itself carries no data, so any number of Engine objects would share one search.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/board.h"

namespace morvane {

// The engine's answer: empty, or one action code (0..9 click control i, 10 click the deal
// control, 13 perform the move in movePoint/targetPoint).
using MoveList = std::vector<int32_t>;
using MovePath = std::vector<int32_t>;

class Engine {
 public:
  Engine();
  virtual ~Engine();

  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Chooses the strong engine (true) or the classic one for the searches to come; a change makes
  // the next call search again. Dialog's thread.
  static void SetStrongPlay(bool on);

  // Makes the next GetMoves search again even when the board has not changed (new options may
  // change the answer), stopping a search still under way. Any thread.
  static void RequestRestart();

  // Never waits. Throws std::invalid_argument for a text shorter than 10 characters.
  MoveList GetMoves(BoardText text);

  // The worker's body: searches the working board and returns the point for movePoint.
  Point RunSearch();

  // Best move path from `board` (edited in place and restored); `bonusCount` likewise.
  // Reads the deal position of the engine board text and the abort flag.
  void Search(Board& board, MovePath& bestPath, int32_t& bonusCount);

  // Score of a position; lower is better.
  int32_t Evaluate(const Board& board, int32_t bonusCount);
};

}  // namespace morvane
