// Engine::GetMoves, Engine::RunSearch and the worker: action codes, when searches start, the move
// points, deal reports and restarts. Most cases run a scripted search so that the test decides
// what the search finds and how long it runs; the last group runs the real search.
#include <gtest/gtest.h>

#include <cctype>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "engine/engine.h"
#include "engine/engine_state.h"
#include "engine/play_flags.h"
#include "engine/tick_clock.h"
#include "tests/engine/engine_test_support.h"

namespace morvane {
namespace {

using testing::CardPoint;
using testing::EngineWorldTest;
using testing::GameText;
using testing::kBonusPoint;
using testing::ParseBoard;
using testing::ScriptedSearch;
using testing::ShowBoard;
using testing::SlotPoint;
using testing::WaitForSearchStarts;
using testing::WaitForWorker;

constexpr Point kNone{-1, -1};

const char* const kFourCards = "5H | 9H | 2S | KC";

class GetMovesTest : public EngineWorldTest {
 protected:
  void SetUp() override {
    EngineWorldTest::SetUp();
    UseScriptedSearch();
  }

  // Asks once while holding the search that this may start, so that the answer cannot depend on
  // how fast the worker is, then lets the search finish and waits for the worker to end.
  MoveList AskAndSettle(Engine& engine, const BoardText& text) {
    ScriptedSearch::gateOpen = false;
    MoveList first = engine.GetMoves(text);
    ScriptedSearch::gateOpen = true;
    EXPECT_TRUE(WaitForWorker());
    return first;
  }
};

TEST_F(GetMovesTest, TextShorterThanTenCharactersIsRejected) {
  Engine engine;
  for (std::size_t length : {0u, 1u, 9u}) {
    EXPECT_THROW(engine.GetMoves(BoardText(length, '.')), std::invalid_argument) << length;
  }
  EXPECT_NO_THROW(engine.GetMoves(BoardText(10, '.')));
  EXPECT_TRUE(WaitForWorker());
}

TEST_F(GetMovesTest, FirstControlInPositionsZeroToNineIsTheAnswer) {
  struct Case {
    std::vector<std::size_t> shown;
    MoveList expected;  // with a move on the board
  };
  const std::vector<Case> cases = {
      {{4, 9}, {4}},
      {{9, 4}, {4}},
      {{0}, {0}},
      {{9}, {9}},
      {{1, 2, 5}, {1}},
      {{3, 10, 13}, {3}},
      {{10}, {13}},
      {{11}, {13}},
      {{12}, {13}},
      {{13}, {13}},
      {{10, 11, 12, 13}, {13}},
  };
  for (const Case& c : cases) {
    testing::ResetEngineWorld();
    UseScriptedSearch();
    ShowBoard(ParseBoard(kFourCards));
    ScriptedSearch::SetPath({0});
    Engine engine;
    BoardText text = EmptyBoardText();
    for (std::size_t position : c.shown) text[position] = 'X';
    const MoveList first = AskAndSettle(engine, text);
    const bool control = c.expected[0] < 10;
    EXPECT_EQ(first, control ? c.expected : MoveList{}) << text;
    EXPECT_EQ(engine.GetMoves(text), c.expected) << text;
    EXPECT_EQ(ScriptedSearch::started.load(), control ? 0 : 1) << text;
  }
}

TEST_F(GetMovesTest, SameBoardTwiceStartsOneSearchAndThenReportsTheMove) {
  ShowBoard(ParseBoard(kFourCards));
  ScriptedSearch::SetPath({0});
  ScriptedSearch::gateOpen = false;
  Engine engine;

  EXPECT_EQ(engine.GetMoves(GameText(false)), MoveList{});
  ASSERT_TRUE(WaitForSearchStarts(1));
  EXPECT_NE(EngineGlobals().searchRunning.load(), 0);
  EXPECT_EQ(engine.GetMoves(GameText(false)), MoveList{}) << "a search is running";

  ScriptedSearch::gateOpen = true;
  ASSERT_TRUE(WaitForWorker());
  EXPECT_EQ(engine.GetMoves(GameText(false)), MoveList{13});
  EXPECT_EQ(engine.GetMoves(GameText(false)), MoveList{13});
  EXPECT_EQ(ScriptedSearch::started.load(), 1);
  EXPECT_EQ(SharedBoard().movePoint.Load(), CardPoint(0, 0));
}

TEST_F(GetMovesTest, ControlOnScreenForgetsTheSearchedBoard) {
  const Board board = ParseBoard(kFourCards);
  ShowBoard(board);
  ScriptedSearch::SetPath({0});
  Engine engine;
  AskAndSettle(engine, GameText(false));
  ASSERT_EQ(engine.GetMoves(GameText(false)), MoveList{13});

  // An overlay covers the game: control 2 shows, the reader keeps the last piles.
  BoardText overlay = EmptyBoardText();
  overlay[2] = 'X';
  EXPECT_EQ(engine.GetMoves(overlay), MoveList{2});
  EXPECT_EQ(SharedBoard().movePoint.Load(), kNone);
  EXPECT_EQ(SharedBoard().targetPoint.Load(), kNone);
  EXPECT_TRUE(EngineGlobals().searchBoardText.empty());

  // Back on the same game board: searched again.
  ShowBoard(board);
  EXPECT_EQ(AskAndSettle(engine, GameText(false)), MoveList{});
  EXPECT_EQ(ScriptedSearch::started.load(), 2);
  EXPECT_EQ(engine.GetMoves(GameText(false)), MoveList{13});
}

TEST_F(GetMovesTest, ControlDoesNotStopARunningSearch) {
  ShowBoard(ParseBoard(kFourCards));
  ScriptedSearch::SetPath({0});
  ScriptedSearch::gateOpen = false;
  Engine engine;
  engine.GetMoves(GameText(false));
  ASSERT_TRUE(WaitForSearchStarts(1));

  BoardText overlay = EmptyBoardText();
  overlay[1] = 'X';
  EXPECT_EQ(engine.GetMoves(overlay), MoveList{1});
  EXPECT_EQ(EngineGlobals().abortSearch.load(), 0);
  ScriptedSearch::gateOpen = true;
  ASSERT_TRUE(WaitForWorker());
  EXPECT_EQ(ScriptedSearch::finished.load(), 1);
}

TEST_F(GetMovesTest, NoMoveWithoutDealAnswersNothingAndDoesNotSearchAgain) {
  ShowBoard(ParseBoard("AS | AH | AD | 5C AC"));
  Engine engine;
  EXPECT_EQ(AskAndSettle(engine, GameText(false)), MoveList{});
  for (int call = 0; call < 5; ++call) {
    EXPECT_EQ(engine.GetMoves(GameText(false)), MoveList{});
    EXPECT_EQ(EngineGlobals().searchRunning.load(), 0);
  }
  EXPECT_EQ(ScriptedSearch::started.load(), 1);
  EXPECT_EQ(SharedBoard().movePoint.Load(), kNone);

  // A changed board is searched.
  ShowBoard(ParseBoard("AS | AH | AD | AC"));
  AskAndSettle(engine, GameText(false));
  EXPECT_EQ(ScriptedSearch::started.load(), 2);
}

TEST_F(GetMovesTest, EachInputOfTheComparisonStartsANewSearch) {
  const Board board = ParseBoard(kFourCards);
  Board moved = board;
  moved.piles[1][0].x += 1;  // the same cards read at another point
  Board marked = board;
  marked.piles[0][0].marked = 1;  // marks are not compared

  struct Case {
    const char* what;
    Board board;
    int32_t bonus;
    bool deal;
    int expectedSearches;
  };
  const std::vector<Case> cases = {
      {"same inputs", board, 0, false, 1}, {"only a mark differs", marked, 0, false, 1},
      {"bonus count", board, 1, false, 2}, {"board text", board, 0, true, 2},
      {"card point", moved, 0, false, 2},
  };
  for (const Case& c : cases) {
    testing::ResetEngineWorld();
    UseScriptedSearch();
    Engine engine;
    ShowBoard(board, 0);
    AskAndSettle(engine, GameText(false));
    ShowBoard(c.board, c.bonus);
    AskAndSettle(engine, GameText(c.deal));
    EXPECT_EQ(ScriptedSearch::started.load(), c.expectedSearches) << c.what;
  }
}

TEST_F(GetMovesTest, SearchGetsACopyOfTheReadBoardAndBonusCount) {
  const Board board = ParseBoard("5H AS* | | 2C | KD");
  ShowBoard(board, 2);
  Engine engine;
  AskAndSettle(engine, GameText(false));
  std::lock_guard<std::mutex> lock(ScriptedSearch::pathMutex);
  EXPECT_TRUE(ScriptedSearch::lastBoard == board);
  EXPECT_EQ(ScriptedSearch::lastBoard.piles[0][1].marked, 1);
  EXPECT_EQ(ScriptedSearch::lastBonus, 2);
}

// The first move of the best path turned into points.
struct MovePointsCase {
  const char* what;
  const char* board;
  int32_t bonus;
  std::vector<int32_t> path;
  Point move;
  Point target;
};

class MovePointsTest : public GetMovesTest, public ::testing::WithParamInterface<MovePointsCase> {};

TEST_P(MovePointsTest, FirstMoveOfThePathBecomesMoveAndTargetPoints) {
  const MovePointsCase& c = GetParam();
  ShowBoard(ParseBoard(c.board), c.bonus);
  ScriptedSearch::SetPath(c.path);
  Engine engine;
  AskAndSettle(engine, GameText(false));
  EXPECT_EQ(SharedBoard().movePoint.Load(), c.move);
  EXPECT_EQ(SharedBoard().targetPoint.Load(), c.target);
  EXPECT_EQ(engine.GetMoves(GameText(false)), MoveList{13});
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MovePointsTest,
    ::testing::Values(
        MovePointsCase{
            "discard", "KH 2H | 3H | 4S 5S | ", 0, {0, 1, 1, 2, 2}, CardPoint(0, 1), kNone},
        MovePointsCase{
            "bonus removal", "5H | 9S | 2D | KC", 1, {4, 2}, kBonusPoint, CardPoint(2, 0)},
        MovePointsCase{"move to an empty pile",
                       "5H AS* |  | 2C | KD",
                       0,
                       {1, 0, 4, 0},
                       CardPoint(0, 1),
                       SlotPoint(1)},
        MovePointsCase{
            "move to empty pile 3", "5H 6C | 2S | 2C | ", 0, {3, 0}, CardPoint(0, 1), SlotPoint(3)},
        MovePointsCase{"marked card onto a card",
                       "AS* | 2H | 3D | 4C",
                       0,
                       {0, 3},
                       CardPoint(0, 0),
                       CardPoint(3, 0)},
        MovePointsCase{"marked card onto an empty pile",
                       "AS* | 2H |  | 4C",
                       0,
                       {0, 2},
                       CardPoint(0, 0),
                       SlotPoint(2)}),
    [](const ::testing::TestParamInfo<MovePointsCase>& info) {
      std::string name = info.param.what;
      for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

TEST_F(GetMovesTest, NoMovePointsAtAllWhenThePathIsEmpty) {
  struct Case {
    bool deal;
    Point move;
    MoveList answer;
  };
  for (const Case& c : {Case{false, kNone, {}}, Case{true, Point{-7, -7}, {10}}}) {
    testing::ResetEngineWorld();
    UseScriptedSearch();
    ShowBoard(ParseBoard("AS | AH | AD | 5C AC"));
    Engine engine;
    AskAndSettle(engine, GameText(c.deal));
    EXPECT_EQ(SharedBoard().movePoint.Load(), c.move);
    EXPECT_EQ(SharedBoard().targetPoint.Load(), kNone);
    EXPECT_EQ(engine.GetMoves(GameText(c.deal)), c.answer);
  }
}

TEST_F(GetMovesTest, ConstructorAndNewSearchResetTheMovePoints) {
  SharedBoard().movePoint.Store(Point{5, 6});
  SharedBoard().targetPoint.Store(Point{7, 8});
  Engine engine;
  EXPECT_EQ(SharedBoard().movePoint.Load(), kNone);
  EXPECT_EQ(SharedBoard().targetPoint.Load(), kNone);

  ShowBoard(ParseBoard("AS* | 2H | 3D | 4C"));
  ScriptedSearch::SetPath({0, 3});
  AskAndSettle(engine, GameText(false));
  ASSERT_EQ(SharedBoard().targetPoint.Load(), CardPoint(3, 0));

  // The next board (not only a mark differs) is searched and gives a discard: no target left
  // over from the move before.
  ShowBoard(ParseBoard("AS | 2H | 3D | 5C"));
  ScriptedSearch::SetPath({1});
  ScriptedSearch::gateOpen = false;
  engine.GetMoves(GameText(false));
  EXPECT_EQ(SharedBoard().movePoint.Load(), kNone);
  EXPECT_EQ(SharedBoard().targetPoint.Load(), kNone);
  ScriptedSearch::gateOpen = true;
  ASSERT_TRUE(WaitForWorker());
  EXPECT_EQ(SharedBoard().movePoint.Load(), CardPoint(1, 0));
  EXPECT_EQ(SharedBoard().targetPoint.Load(), kNone);
}

// Deal reports: a manual clock and a board without moves while the deal control shows.
class DealReportTest : public GetMovesTest {
 protected:
  static inline uint32_t now = 0;
  static uint32_t ManualTick() { return now; }

  void SetUp() override {
    GetMovesTest::SetUp();
    SetTickSource(&ManualTick);
    ShowBoard(ParseBoard("AS | AH | AD | 5C AC"));
  }
};

TEST_F(DealReportTest, RateDependsOnThePlayFlags) {
  struct Call {
    uint32_t after;  // ms since the first call
    bool reported;
  };
  struct Case {
    const char* what;
    bool autoPlay;
    bool singleMoveMode;
    std::vector<Call> calls;
  };
  // During auto-play at most one report in any 2000 ms. The last report counts as 2000 ms ago
  // at the first call, which is not "more than" 2000 ms, so the first report comes one tick later.
  const std::vector<Call> paced = {{0, false},    {1, true},    {2, false},    {1000, false},
                                   {2001, false}, {2002, true}, {2003, false}, {9000, true},
                                   {9000, false}, {11001, true}};
  const std::vector<Call> always = {{0, true}, {0, true}, {1, true}, {5, true}, {2001, true}};
  const std::vector<Case> cases = {
      {"watching", false, false, always},
      {"auto-play", true, false, paced},
      {"single move", true, true, always},
      {"single move flag alone", false, true, always},
  };
  for (uint32_t start : {5000u, 0u, 0xFFFFFF00u}) {
    for (const Case& c : cases) {
      testing::ResetEngineWorld();
      UseScriptedSearch();
      SetTickSource(&ManualTick);
      ShowBoard(ParseBoard("AS | AH | AD | 5C AC"));
      GlobalPlayFlags().autoPlay = c.autoPlay;
      GlobalPlayFlags().singleMoveMode = c.singleMoveMode;
      Engine engine;
      now = start;
      ASSERT_EQ(AskAndSettle(engine, GameText(true)), MoveList{});
      for (const Call& call : c.calls) {
        now = start + call.after;
        const MoveList expected = call.reported ? MoveList{10} : MoveList{};
        EXPECT_EQ(engine.GetMoves(GameText(true)), expected)
            << c.what << ", start " << start << ", call at +" << call.after;
      }
    }
  }
}

TEST_F(DealReportTest, FlagsAreReadAtEachCall) {
  GlobalPlayFlags().autoPlay = true;
  Engine engine;
  now = 100;
  AskAndSettle(engine, GameText(true));
  now = 101;
  EXPECT_EQ(engine.GetMoves(GameText(true)), MoveList{}) << "first use: last report 2000 ms ago";
  now = 102;
  EXPECT_EQ(engine.GetMoves(GameText(true)), MoveList{10});
  now = 103;
  EXPECT_EQ(engine.GetMoves(GameText(true)), MoveList{});
  GlobalPlayFlags().singleMoveMode = true;  // Play Hint pressed
  EXPECT_EQ(engine.GetMoves(GameText(true)), MoveList{10});
  GlobalPlayFlags() = PlayFlags{};  // auto-play off
  EXPECT_EQ(engine.GetMoves(GameText(true)), MoveList{10});
  GlobalPlayFlags().autoPlay = true;
  now = 104;
  EXPECT_EQ(engine.GetMoves(GameText(true)), MoveList{}) << "the last report was just now";
}

TEST_F(GetMovesTest, RestartDuringASearchStopsItDiscardsItAndSearchesAgain) {
  ShowBoard(ParseBoard(kFourCards));
  ScriptedSearch::SetPath({0});
  ScriptedSearch::gateOpen = false;
  Engine engine;
  engine.GetMoves(GameText(false));
  ASSERT_TRUE(WaitForSearchStarts(1));

  EngineGlobals().restartRequested = 1;
  EXPECT_EQ(engine.GetMoves(GameText(false)), MoveList{});
  EXPECT_EQ(EngineGlobals().restartRequested.load(), 0);
  EXPECT_EQ(EngineGlobals().abortSearch.load(), 1);
  ASSERT_TRUE(WaitForWorker()) << "the stopped search must end without its gate";
  EXPECT_EQ(SharedBoard().movePoint.Load(), kNone) << "the stopped search's move is discarded";
  EXPECT_EQ(SharedBoard().targetPoint.Load(), kNone);

  // The board has not changed, yet the next call searches it again and finds the move.
  EXPECT_EQ(AskAndSettle(engine, GameText(false)), MoveList{});
  EXPECT_EQ(ScriptedSearch::started.load(), 2);
  EXPECT_EQ(engine.GetMoves(GameText(false)), MoveList{13});
}

TEST_F(GetMovesTest, RestartWhileIdleSearchesTheSameBoardAgain) {
  ShowBoard(ParseBoard(kFourCards));
  ScriptedSearch::SetPath({0});
  Engine engine;
  AskAndSettle(engine, GameText(false));
  EngineGlobals().restartRequested = 1;
  AskAndSettle(engine, GameText(false));
  EXPECT_EQ(ScriptedSearch::started.load(), 2);
  EXPECT_EQ(EngineGlobals().restartRequested.load(), 0);
  EXPECT_EQ(engine.GetMoves(GameText(false)), MoveList{13});
}

TEST_F(GetMovesTest, BoardReadDuringASearchIsNotLookedAtUntilItEnds) {
  ShowBoard(ParseBoard(kFourCards));
  ScriptedSearch::SetPath({0});
  ScriptedSearch::gateOpen = false;
  Engine engine;
  engine.GetMoves(GameText(false));
  ASSERT_TRUE(WaitForSearchStarts(1));

  ShowBoard(ParseBoard("5H | 9H | 2S | QC"));
  EXPECT_EQ(engine.GetMoves(GameText(false)), MoveList{});
  EXPECT_EQ(EngineGlobals().abortSearch.load(), 0) << "a new read does not stop the search";
  ScriptedSearch::gateOpen = true;
  ASSERT_TRUE(WaitForWorker());
  EXPECT_EQ(ScriptedSearch::finished.load(), 1);

  // The first call after the worker ended takes the new board, starts its search and answers
  // nothing, since starting a search resets the points.
  ScriptedSearch::gateOpen = false;
  EXPECT_EQ(engine.GetMoves(GameText(false)), MoveList{});
  ASSERT_TRUE(WaitForSearchStarts(2));
  ScriptedSearch::gateOpen = true;
  ASSERT_TRUE(WaitForWorker());
  EXPECT_EQ(engine.GetMoves(GameText(false)), MoveList{13});
}

std::thread FailToStart(WorkerProcedure, Engine*) {
  throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
}

TEST_F(GetMovesTest, WorkerThatCannotStartLeavesNoSearchRunning) {
  ShowBoard(ParseBoard(kFourCards));
  ScriptedSearch::SetPath({0});
  EngineGlobals().startWorker = &FailToStart;
  Engine engine;
  EXPECT_EQ(engine.GetMoves(GameText(false)), MoveList{});
  EXPECT_EQ(EngineGlobals().searchRunning.load(), 0);
  EXPECT_EQ(engine.GetMoves(GameText(false)), MoveList{});

  // Threads are available again: nothing happens until the inputs change or a restart.
  EngineGlobals().startWorker = &StartWorkerThread;
  EXPECT_EQ(engine.GetMoves(GameText(false)), MoveList{});
  EXPECT_EQ(ScriptedSearch::started.load(), 0);
  EngineGlobals().restartRequested = 1;
  AskAndSettle(engine, GameText(false));
  EXPECT_EQ(engine.GetMoves(GameText(false)), MoveList{13});
}

TEST_F(GetMovesTest, SearchThatFailsLeavesNoMoveAndEndsTheWorker) {
  ShowBoard(ParseBoard(kFourCards));
  ScriptedSearch::SetPath({0});
  ScriptedSearch::throwBadAlloc = true;
  Engine engine;
  AskAndSettle(engine, GameText(true));
  EXPECT_EQ(SharedBoard().movePoint.Load(), kNone);
  EXPECT_EQ(engine.GetMoves(GameText(true)), MoveList{});
}

// The real search behind the entry point, on boards whose best first move is known.
class RealSearchTest : public EngineWorldTest {};

TEST_F(RealSearchTest, KnownBoardsGiveTheirFirstMove) {
  struct Case {
    const char* board;
    bool deal;
    MoveList answer;
    Point move;
    Point target;
  };
  const std::vector<Case> cases = {
      {"5H | 9H | 2S | KC", false, {13}, CardPoint(0, 0), kNone},
      {"KH 2H | 3H | 4S 5S | ", false, {13}, CardPoint(0, 1), kNone},
      {"5H AS* |  | 2C | KD", true, {13}, CardPoint(0, 1), SlotPoint(1)},
      {"5H AS* |  | 2C | KD", false, {13}, CardPoint(0, 1), SlotPoint(1)},
      {"AS | AH | AD | 5C AC", true, {10}, Point{-7, -7}, kNone},
      {"AS | AH | AD | 5C AC", false, {}, kNone, kNone},
  };
  for (const Case& c : cases) {
    testing::ResetEngineWorld();
    ShowBoard(ParseBoard(c.board));
    Engine engine;
    engine.GetMoves(GameText(c.deal));
    ASSERT_TRUE(WaitForWorker());
    EXPECT_EQ(engine.GetMoves(GameText(c.deal)), c.answer) << c.board;
    EXPECT_EQ(SharedBoard().movePoint.Load(), c.move) << c.board;
    EXPECT_EQ(SharedBoard().targetPoint.Load(), c.target) << c.board;
  }
}

}  // namespace
}  // namespace morvane
