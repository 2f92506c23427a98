// The engine's program-wide state, shared by the dialog's thread and the one worker thread.
// Grouped in one struct so that tests can reset it between cases.
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/board.h"

namespace morvane {

struct EngineState {
  std::atomic<uint8_t> searchRunning{0};
  std::atomic<uint8_t> abortSearch{0};
  std::atomic<uint8_t> restartRequested{0};

  BoardText engineBoardText;  // text of the last call made while no search ran; search reads [10]
  BoardText searchBoardText;
  Board workingBoard;
  Board searchBoard;
  int32_t workingBonusCount = 0;
  int32_t searchBonusCount = 0;
};

EngineState& EngineGlobals();

}  // namespace morvane
