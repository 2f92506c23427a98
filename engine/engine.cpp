// The engine's entry point and its worker thread.
//
// Hand-over between the dialog's thread and the worker rests on searchRunning: the dialog's thread
// fills the working values only while it is clear and sets it just before starting a worker; the
// worker writes targetPoint, then movePoint (y, then x) and clears searchRunning last, all with
// release ordering, and the dialog's thread loads them with acquire ordering.
//
// Shutdown: the worker is kept as a joinable thread in the engine state instead of being let go.
// ~Engine (and, at program exit, ~EngineState) sets abortSearch and joins it. A stopped search
// returns from every further call at once, so the wait is a matter of microseconds, and no worker
// is ever left running against destroyed state.
#include "engine/engine.h"

#include <exception>
#include <stdexcept>

#include "engine/engine_state.h"
#include "engine/first_move.h"
#include "engine/play_flags.h"
#include "engine/strong/board_bridge.h"
#include "engine/tick_clock.h"

namespace morvane {

namespace {

constexpr std::size_t kMinimumTextLength = 10;
constexpr std::size_t kFirstNonControlPosition = 10;  // positions 0..9 are action codes
constexpr int32_t kMoveReadyCode = 13;
constexpr int32_t kDealCode = 10;
constexpr uint32_t kDealReportInterval = 2000;  // ms between deal reports during auto-play

bool DealShows(const BoardText& text) {
  return text.size() > kDealPosition && text[kDealPosition] == 'X';
}

Point TopPoint(const Board& board, int32_t pile) {
  const Card& top = board.piles[pile].back();
  return Point{top.x, top.y};
}

void ResetMovePoints(SharedBoardState& shared) {
  shared.movePoint.Reset();
  shared.targetPoint.Reset();
}

void RunWorker(Engine* engine) {
  Point result{-1, -1};
  try {
    result = engine->RunSearch();
  } catch (const std::exception&) {
    // A search that could not finish (out of memory) leaves no move, like a stopped one.
    result = Point{-1, -1};
  }
  SharedBoard().movePoint.Store(result);
  EngineGlobals().searchRunning.store(0, std::memory_order_release);
}

// Starts a search of the working values on a new worker. Dialog's thread, searchRunning clear.
void StartSearch(Engine* engine, EngineState& state, SharedBoardState& shared) {
  state.searchBoardText = state.engineBoardText;
  state.searchBoard = state.workingBoard;
  state.searchBonusCount = state.workingBonusCount;
  for (std::size_t i = 0; i < state.searchSlotPoints.size(); ++i) {
    state.searchSlotPoints[i] = shared.pileSlotPoints[i];
  }
  state.searchBonusPoint = shared.bonusPoint;
  ResetMovePoints(shared);
  state.abortSearch.store(0, std::memory_order_release);
  // The previous worker cleared searchRunning as its last act; it is ending or has ended.
  if (state.worker.joinable()) state.worker.join();
  state.searchStrong = false;
  if (state.strongPlay) {
    const auto reading = strong::ReadingFromBoard(
        state.searchBoard, DealShows(state.searchBoardText), state.searchBonusCount);
    if (reading) {
      state.strongPlayer.Observe(*reading);
      state.searchStrong = true;
    }
  }
  state.searchRunning.store(1, std::memory_order_release);
  try {
    state.worker = state.startWorker(&RunWorker, engine);
  } catch (const std::exception&) {
    state.searchRunning.store(0, std::memory_order_release);
  }
}

}  // namespace

Engine::Engine() {
  ResetMovePoints(SharedBoard());
}

Engine::~Engine() {
  EngineGlobals().StopWorker();
}

void Engine::SetStrongPlay(bool on) {
  EngineState& state = EngineGlobals();
  if (state.strongPlay == on) return;
  state.strongPlay = on;
  state.restartRequested.store(1, std::memory_order_release);
}

void Engine::RequestRestart() {
  EngineGlobals().restartRequested.store(1, std::memory_order_release);
}

MoveList Engine::GetMoves(BoardText text) {
  if (text.size() < kMinimumTextLength) {
    throw std::invalid_argument("board text shorter than 10 characters");
  }
  EngineState& state = EngineGlobals();
  SharedBoardState& shared = SharedBoard();

  if (state.searchRunning.load(std::memory_order_acquire) == 0) {
    state.workingBonusCount = shared.readBonusCount;
    state.workingBoard = shared.readPiles;
    state.engineBoardText = text;
  }

  bool changed = state.searchBoardText != state.engineBoardText ||
                 state.workingBonusCount != state.searchBonusCount ||
                 !(state.workingBoard == state.searchBoard);
  if (state.restartRequested.load(std::memory_order_acquire) != 0) {
    state.restartRequested.store(0, std::memory_order_release);
    changed = true;
  }
  if (changed && state.searchRunning.load(std::memory_order_acquire) != 0) {
    state.abortSearch.store(1, std::memory_order_release);
    // The stopped search leaves no result. Forget what it started from, so that the first call
    // after it has ended searches again instead of showing no move until the board changes.
    state.searchBoardText.clear();
  }

  for (std::size_t i = 0; i < kFirstNonControlPosition; ++i) {
    if (text[i] == 'X') {
      state.searchBoardText.clear();
      ResetMovePoints(shared);
      return MoveList{static_cast<int32_t>(i)};
    }
  }

  if (changed && state.searchRunning.load(std::memory_order_acquire) == 0) {
    StartSearch(this, state, shared);
  }

  const Point move = shared.movePoint.Load();
  if (move.x >= 0 && move.y >= 0) return MoveList{kMoveReadyCode};
  if (move == kNoMoveDealPoint) {
    const uint32_t now = TickCount();
    if (!state.lastDealReportSet) {
      state.lastDealReport = now - kDealReportInterval;
      state.lastDealReportSet = true;
    }
    const PlayFlags& flags = GlobalPlayFlags();
    if (now - state.lastDealReport > kDealReportInterval || !flags.autoPlay ||
        flags.singleMoveMode) {
      state.lastDealReport = now;
      return MoveList{kDealCode};
    }
  }
  return MoveList{};
}

Point Engine::RunSearch() {
  EngineState& state = EngineGlobals();
  SharedBoardState& shared = SharedBoard();

  Point result{-1, -1};
  int32_t bonusCount = state.workingBonusCount;
  Board board = state.workingBoard;
  MovePath bestPath;
  state.searchProcedure(*this, board, bestPath, bonusCount);
  if (state.abortSearch.load(std::memory_order_acquire) != 0) return Point{-1, -1};

  const Board& working = state.workingBoard;
  const FirstMove move = ReadFirstMove(working, bestPath);
  switch (move.kind) {
    case FirstMoveKind::kBonusRemoval:
      shared.targetPoint.Store(TopPoint(working, move.source));
      result = state.searchBonusPoint;
      break;
    case FirstMoveKind::kMoveToEmpty:
      if (move.destination < 4) shared.targetPoint.Store(state.searchSlotPoints[move.destination]);
      result = TopPoint(working, move.source);
      break;
    case FirstMoveKind::kMarkedMove:
      // A marked card may go onto an empty pile, which has no top card: it is then dropped where
      // any card moved into that pile lands, the pile's slot point.
      if (!working.piles[move.destination].empty()) {
        shared.targetPoint.Store(TopPoint(working, move.destination));
      } else if (move.destination < 4) {
        shared.targetPoint.Store(state.searchSlotPoints[move.destination]);
      }
      result = TopPoint(working, move.source);
      break;
    case FirstMoveKind::kDiscard:
      result = TopPoint(working, move.source);
      break;
    case FirstMoveKind::kNone:
      break;
  }

  if (result == Point{-1, -1} && DealShows(state.engineBoardText)) result = kNoMoveDealPoint;
  return result;
}

}  // namespace morvane
