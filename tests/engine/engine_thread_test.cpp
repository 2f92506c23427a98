// The engine's two threads together: many calls while searches run, stopping a search, and ending
// the engine or the program while a worker is busy. Run under ThreadSanitizer.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <random>
#include <vector>

#include "engine/engine.h"
#include "engine/engine_state.h"
#include "engine/literal_search.h"
#include "tests/engine/engine_test_support.h"
#include "tests/engine/random_board.h"

namespace morvane {
namespace {

using testing::EngineWorldTest;
using testing::GameText;
using testing::ParseBoard;
using testing::ScriptedSearch;
using testing::ShowBoard;
using testing::WaitForSearchStarts;
using testing::WaitForWorker;

// A board on which the reference search runs for many seconds.
const char* const kSlowBoard =
    "AH 2D 6D TD KD 3H 7H | 3D 7D JD 4H 8H | 4D 8D QD 5H 9H | 5D 9D AD 6H TH";

// The reference search behind the engine, reporting when it has begun and whether it was stopped.
struct ReferenceSearch {
  static inline std::atomic<int> entered{0};
  static inline std::atomic<int> stopped{0};
  static inline std::atomic<int> returned{0};

  static void Run(Engine&, Board& board, std::vector<int32_t>& bestPath, int32_t& bonusCount) {
    entered.fetch_add(1);
    const BoardText& text = EngineGlobals().engineBoardText;
    const bool deal = text.size() > kDealPosition && text[kDealPosition] == 'X';
    SearchResult result =
        LiteralSearchBestPath(board, bonusCount, deal, EngineGlobals().abortSearch);
    if (result.aborted) stopped.fetch_add(1);
    bestPath = result.path;
    returned.fetch_add(1);
  }
  static void Reset() {
    entered = 0;
    stopped = 0;
    returned = 0;
  }
};

bool WaitForReferenceEntry() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (ReferenceSearch::entered.load() == 0) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::yield();
  }
  return true;
}

class EngineThreadTest : public EngineWorldTest {
 protected:
  void SetUp() override {
    EngineWorldTest::SetUp();
    ReferenceSearch::Reset();
  }
};

// Whether `point` is the point of a top card of `board`.
bool IsTopCardPoint(const Board& board, Point point) {
  for (const Pile& pile : board.piles) {
    if (!pile.empty() && pile.back().x == point.x && pile.back().y == point.y) return true;
  }
  return false;
}

TEST_F(EngineThreadTest, ManyCallsWithChangingBoardsWhileSearchesRun) {
  std::mt19937_64 rng(20261212);
  Engine engine;
  int moves = 0;
  int deals = 0;
  const Board noMove = ParseBoard("AS | AH | AD | 5C AC");
  BoardText screen = GameText(false);  // the game screen as last read
  for (int call = 0; call < 2000; ++call) {
    const uint64_t roll = rng() % 100;
    if (roll < 35) {
      const testing::RandomPosition position = testing::MakeRandomPosition(rng, {0, 14, 4});
      ShowBoard(position.board, position.bonusCount);
      screen = GameText(position.dealShows);
    } else if (roll < 40) {
      ShowBoard(noMove);
      screen = GameText(true);
    } else if (roll < 43) {
      EngineGlobals().restartRequested = 1;
    } else if (roll >= 80) {
      ASSERT_TRUE(WaitForWorker());  // now and then the dialog polls long enough for a result
    }
    BoardText text = screen;
    if (roll >= 43 && roll < 48) text[rng() % 10] = 'X';  // a control shows for a moment
    const MoveList answer = engine.GetMoves(text);
    ASSERT_LE(answer.size(), 1u);
    if (answer.empty()) continue;
    const int32_t code = answer[0];
    if (code < 10) {
      EXPECT_EQ(text[static_cast<std::size_t>(code)], 'X');
    } else if (code == 10) {
      ++deals;
      EXPECT_EQ(text[kDealPosition], 'X');
    } else {
      ASSERT_EQ(code, 13);
      ++moves;
      const Point move = SharedBoard().movePoint.Load();
      EXPECT_TRUE(IsTopCardPoint(EngineGlobals().searchBoard, move) ||
                  move == SharedBoard().bonusPoint)
          << move.x << "," << move.y;
    }
  }
  ASSERT_TRUE(WaitForWorker());
  EXPECT_GT(moves, 20);
  EXPECT_GT(deals, 0);
}

TEST_F(EngineThreadTest, RestartStopsTheReferenceSearchMidway) {
  EngineGlobals().searchProcedure = &ReferenceSearch::Run;
  ShowBoard(ParseBoard(kSlowBoard));
  Engine engine;
  EXPECT_EQ(engine.GetMoves(GameText(false)), MoveList{});
  ASSERT_TRUE(WaitForReferenceEntry());

  EngineGlobals().restartRequested = 1;
  EXPECT_EQ(engine.GetMoves(GameText(false)), MoveList{});
  ASSERT_TRUE(WaitForWorker());
  EXPECT_EQ(ReferenceSearch::stopped.load(), 1);
  EXPECT_EQ(SharedBoard().movePoint.Load(), (Point{-1, -1}));
  EXPECT_EQ(SharedBoard().targetPoint.Load(), (Point{-1, -1}));
}

TEST_F(EngineThreadTest, DestroyingTheEngineStopsAndEndsItsWorker) {
  struct Case {
    const char* what;
    SearchProcedure search;
  };
  const std::vector<Case> cases = {{"scripted search held open", &ScriptedSearch::Run},
                                   {"reference search", &ReferenceSearch::Run}};
  for (const Case& c : cases) {
    testing::ResetEngineWorld();
    ReferenceSearch::Reset();
    EngineGlobals().searchProcedure = c.search;
    ScriptedSearch::gateOpen = false;
    ShowBoard(ParseBoard(kSlowBoard));
    {
      Engine engine;
      engine.GetMoves(GameText(false));
      ASSERT_TRUE(c.search == &ScriptedSearch::Run ? WaitForSearchStarts(1)
                                                   : WaitForReferenceEntry());
      ASSERT_NE(EngineGlobals().searchRunning.load(), 0) << c.what;
    }
    // The destructor returned only once the worker had ended.
    EXPECT_EQ(EngineGlobals().searchRunning.load(), 0) << c.what;
    EXPECT_FALSE(EngineGlobals().worker.joinable()) << c.what;
    EXPECT_EQ(SharedBoard().movePoint.Load(), (Point{-1, -1})) << c.what;
    if (c.search == &ReferenceSearch::Run) {
      EXPECT_EQ(ReferenceSearch::stopped.load(), 1);
    }
  }
}

// Destroyed after the engine's state when constructed before it: ends the process with status 4
// when the reference search is still running at that point.
struct WorkerEndedCheck {
  ~WorkerEndedCheck() {
    if (ReferenceSearch::returned.load() == 0) std::_Exit(4);
  }
};

TEST(EngineExitTest, ProgramExitWithASearchRunningStopsTheWorkerFirst) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        static WorkerEndedCheck check;  // before the engine's state exists
        testing::ResetEngineWorld();
        EngineGlobals().searchProcedure = &ReferenceSearch::Run;
        ShowBoard(ParseBoard(kSlowBoard));
        Engine engine;  // never destroyed: std::exit does not unwind the stack
        engine.GetMoves(GameText(false));
        if (!WaitForReferenceEntry()) std::exit(3);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace morvane
