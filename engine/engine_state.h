// The engine's program-wide state, shared by the dialog's thread and the one worker thread.
// Grouped in one struct so that tests can reset it between cases.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "engine/board.h"
#include "engine/strong/strong_player.h"

namespace morvane {

class Engine;

// movePoint value that records "no move exists while the deal control shows". It never reaches a
// caller as a point: GetMoves turns it into action code 10.
constexpr Point kNoMoveDealPoint{-7, -7};

// The worker's entry, and the way a worker thread is started. Starting may throw (for instance
// std::system_error when the system has no thread to give); the engine then runs no search.
using WorkerProcedure = void (*)(Engine* engine);
using WorkerStarter = std::thread (*)(WorkerProcedure procedure, Engine* engine);
std::thread StartWorkerThread(WorkerProcedure procedure, Engine* engine);

// The search the worker runs: Engine::Search unless a test puts another in its place.
using SearchProcedure = void (*)(Engine& engine, Board& board, std::vector<int32_t>& bestPath,
                                 int32_t& bonusCount);
void RunEngineSearch(Engine& engine, Board& board, std::vector<int32_t>& bestPath,
                     int32_t& bonusCount);

struct EngineState {
  // Flags shared with the worker; stored with release and loaded with acquire ordering.
  std::atomic<uint8_t> searchRunning{0};
  std::atomic<uint8_t> abortSearch{0};
  // Raised by the options dialog; read and cleared by GetMoves (both on the dialog's thread).
  std::atomic<uint8_t> restartRequested{0};

  // Written on the dialog's thread only while no search runs; the worker reads them only while
  // searchRunning is set.
  BoardText engineBoardText;  // text of the last call made while no search ran; search reads [10]
  Board workingBoard;
  int32_t workingBonusCount = 0;

  // What the last search started from; the dialog's thread alone reads and writes these.
  BoardText searchBoardText;
  Board searchBoard;
  int32_t searchBonusCount = 0;

  // The reader's pile slot points and bonus point as they were when the last search started. The
  // worker turns its move into points from these rather than from the shared block, which the
  // screen reader may rewrite on the dialog's thread while the search runs.
  std::array<Point, 4> searchSlotPoints{};
  Point searchBonusPoint{};

  // The strong engine. `strongPlay` is the user's choice (dialog's thread). When a search starts
  // with it on and the board can be read as cards, the dialog's thread hands the board to the
  // player's memory and sets `searchStrong`; the worker then asks the player for its move. The
  // player is touched by the dialog's thread only while no worker runs (the previous one joined).
  bool strongPlay = false;
  bool searchStrong = false;
  strong::StrongPlayer strongPlayer;

  // When action code 10 was last returned (tick milliseconds); set on its first use.
  uint32_t lastDealReport = 0;
  bool lastDealReportSet = false;

  // The current or last worker. The engine joins a finished worker before it starts the next one
  // and, on shutdown, stops and joins a running one, so no worker outlives the state it uses.
  std::thread worker;

  WorkerStarter startWorker = &StartWorkerThread;
  SearchProcedure searchProcedure = &RunEngineSearch;

  EngineState() = default;
  EngineState(const EngineState&) = delete;
  EngineState& operator=(const EngineState&) = delete;
  // Stops and joins a worker that is still running (program exit with a search under way).
  ~EngineState();

  // Sets abortSearch and waits for the worker, if any, to end. A stopped search unwinds at once.
  void StopWorker();
  // Stops any worker, then puts every value back to its start-up state (tests).
  void Reset();
};

// The one EngineState of the program. The SharedBoardState is created before it, so that it is
// destroyed after it: a worker stopped by ~EngineState never writes into a destroyed block.
EngineState& EngineGlobals();

}  // namespace morvane
