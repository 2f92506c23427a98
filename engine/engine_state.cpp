#include "engine/engine_state.h"

#include "engine/engine.h"
#include "engine/strong/board_bridge.h"

namespace morvane {

void SharedBoardState::Reset() {
  readPiles.piles.clear();
  readBonusCount = 0;
  for (Point& p : pileSlotPoints) p = Point{};
  bonusPoint = Point{};
  movePoint.Reset();
  targetPoint.Reset();
}

SharedBoardState& SharedBoard() {
  static SharedBoardState state;
  return state;
}

std::thread StartWorkerThread(WorkerProcedure procedure, Engine* engine) {
  return std::thread(procedure, engine);
}

void RunEngineSearch(Engine& engine, Board& board, std::vector<int32_t>& bestPath,
                     int32_t& bonusCount) {
  EngineState& state = EngineGlobals();
  if (!state.searchStrong) {
    engine.Search(board, bestPath, bonusCount);
    return;
  }
  strong::StrongPlayer& player = state.strongPlayer;
  const strong::StrongDecision decision = player.Decide(&state.abortSearch);
  bestPath.clear();
  if (!decision.aborted && !decision.none) {
    bestPath = strong::PathForMove(player.Memory().CurrentPosition(), decision.move);
  }
}

EngineState::~EngineState() {
  StopWorker();
}

void EngineState::StopWorker() {
  if (!worker.joinable()) return;
  if (searchRunning.load(std::memory_order_acquire))
    abortSearch.store(1, std::memory_order_release);
  worker.join();
}

void EngineState::Reset() {
  StopWorker();
  searchRunning.store(0, std::memory_order_release);
  abortSearch.store(0, std::memory_order_release);
  restartRequested.store(0, std::memory_order_release);
  engineBoardText.clear();
  workingBoard.piles.clear();
  workingBonusCount = 0;
  searchBoardText.clear();
  searchBoard.piles.clear();
  searchBonusCount = 0;
  searchSlotPoints = {};
  searchBonusPoint = Point{};
  strongPlay = false;
  searchStrong = false;
  strongPlayer.Reset();
  lastDealReport = 0;
  lastDealReportSet = false;
  startWorker = &StartWorkerThread;
  searchProcedure = &RunEngineSearch;
}

EngineState& EngineGlobals() {
  // Constructed first, destroyed last: see the declaration.
  SharedBoard();
  static EngineState state;
  return state;
}

}  // namespace morvane
