// Helpers for the engine's entry-point tests: a search the test controls, a bounded wait for the
// worker, boards written in board notation with distinct screen points, and a clean global state.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/program_state.h"
#include "engine/board_notation.h"
#include "engine/engine.h"
#include "engine/engine_state.h"
#include "engine/play_flags.h"
#include "engine/tick_clock.h"

namespace morvane::testing {

// A search that answers a scripted path. While `gateOpen` is false it waits (until the engine
// sets abortSearch), so a test can hold a search "running" as long as it needs.
struct ScriptedSearch {
  static inline std::atomic<bool> gateOpen{true};
  static inline std::atomic<int> started{0};
  static inline std::atomic<int> finished{0};
  static inline std::atomic<bool> throwBadAlloc{false};
  static inline std::mutex pathMutex;
  static inline std::vector<int32_t> path;
  static inline Board lastBoard;        // what the latest search was given
  static inline int32_t lastBonus = 0;  // likewise

  static void Reset() {
    gateOpen = true;
    started = 0;
    finished = 0;
    throwBadAlloc = false;
    std::lock_guard<std::mutex> lock(pathMutex);
    path.clear();
    lastBoard = Board{};
    lastBonus = 0;
  }
  static void SetPath(std::vector<int32_t> p) {
    std::lock_guard<std::mutex> lock(pathMutex);
    path = std::move(p);
  }

  static void Run(Engine&, Board& board, std::vector<int32_t>& bestPath, int32_t& bonusCount) {
    started.fetch_add(1);
    {
      std::lock_guard<std::mutex> lock(pathMutex);
      lastBoard = board;
      lastBonus = bonusCount;
    }
    while (!gateOpen.load() && EngineGlobals().abortSearch.load(std::memory_order_acquire) == 0) {
      std::this_thread::yield();
    }
    if (throwBadAlloc.load()) throw std::bad_alloc();
    {
      std::lock_guard<std::mutex> lock(pathMutex);
      bestPath = path;
    }
    finished.fetch_add(1);
  }
};

// Polls searchRunning until it clears; false when it is still set after `limit`.
inline bool WaitForWorker(std::chrono::milliseconds limit = std::chrono::seconds(20)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (EngineGlobals().searchRunning.load(std::memory_order_acquire) != 0) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

// Polls until the scripted search has been entered `count` times.
inline bool WaitForSearchStarts(int count,
                                std::chrono::milliseconds limit = std::chrono::seconds(20)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (ScriptedSearch::started.load() < count) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

// The screen point given to card `index` of pile `pile` by ParseBoard.
inline Point CardPoint(int pile, int index) {
  return Point{100 + 88 * pile, 200 + 10 * index};
}
inline Point SlotPoint(int pile) {
  return Point{1000 + pile, 2000 + pile};
}
inline constexpr Point kBonusPoint{402, 141};

// Parses a board in notation and gives every card a distinct screen point.
inline Board ParseBoard(const std::string& line) {
  NotatedBoard notated;
  std::string error;
  if (!ParseBoardNotation(line, notated, error)) {
    ADD_FAILURE() << "bad test board '" << line << "': " << error;
    return Board{};
  }
  for (std::size_t p = 0; p < notated.board.piles.size(); ++p) {
    for (std::size_t i = 0; i < notated.board.piles[p].size(); ++i) {
      const Point point = CardPoint(static_cast<int>(p), static_cast<int>(i));
      notated.board.piles[p][i].x = point.x;
      notated.board.piles[p][i].y = point.y;
    }
  }
  return notated.board;
}

// A game-screen board text, with the deal control showing or not.
inline BoardText GameText(bool deal) {
  BoardText text = EmptyBoardText();
  if (deal) text[kDealPosition] = 'X';
  return text;
}

// Puts a board where the screen reader leaves it.
inline void ShowBoard(const Board& board, int32_t bonus = 0) {
  SharedBoardState& shared = SharedBoard();
  shared.readPiles = board;
  shared.readBonusCount = bonus;
  for (int p = 0; p < 4; ++p) shared.pileSlotPoints[p] = SlotPoint(p);
  shared.bonusPoint = kBonusPoint;
}

// A fresh start inside one test (each case of a table): the whole program-wide state and the
// scripted search. Between tests the test programs' main() resets the program-wide state itself.
inline void ResetEngineWorld() {
  ResetProgramWideState();
  ScriptedSearch::Reset();
}

// Every test starts and ends with a clean scripted search.
class EngineWorldTest : public ::testing::Test {
 protected:
  void SetUp() override { ScriptedSearch::Reset(); }
  void TearDown() override { ScriptedSearch::Reset(); }
  static void UseScriptedSearch() { EngineGlobals().searchProcedure = &ScriptedSearch::Run; }
};

}  // namespace morvane::testing
