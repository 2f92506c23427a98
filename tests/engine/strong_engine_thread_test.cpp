// The strong engine behind the engine's entry point, on its worker thread: a decision stopped
// midway leaves no answer behind, and the next board gets its own. Run under ThreadSanitizer.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "engine/engine_state.h"
#include "engine/strong/board_bridge.h"
#include "engine/strong/strong_player.h"
#include "practice/game.h"
#include "tests/engine/engine_test_support.h"
#include "tests/engine/practice_reading.h"

namespace morvane {
namespace {

using testing::CardPoint;
using testing::EngineWorldTest;
using testing::GameText;
using testing::ShowBoard;
using testing::WaitForWorker;

// The practice game's board as the screen reader leaves it, press points as ParseBoard gives.
Board ReaderBoard(const practice::Game& game) {
  Board board;
  board.piles.resize(4);
  for (int p = 0; p < 4; ++p) {
    const practice::CardPile& pile = game.PileAt(p);
    for (std::size_t i = 0; i < pile.size(); ++i) {
      const Point point = CardPoint(p, static_cast<int>(i));
      const bool top = i + 1 == pile.size();
      board.piles[static_cast<std::size_t>(p)].push_back(
          Card(point.x, point.y, practice::RankChar(pile[i].rank), practice::SuitChar(pile[i].suit),
               top && pile[i].marked ? 1 : 0));
    }
  }
  return board;
}

// Shows the game, asks the engine until its worker has answered, and returns the answer.
MoveList AnswerFor(Engine& engine, const practice::Game& game) {
  ShowBoard(ReaderBoard(game), game.CanDeal() ? 0 : game.Bonuses());
  engine.GetMoves(GameText(game.CanDeal()));
  EXPECT_TRUE(WaitForWorker());
  return engine.GetMoves(GameText(game.CanDeal()));
}

class StrongEngineThreadTest : public EngineWorldTest {};

TEST_F(StrongEngineThreadTest, AStoppedDecisionLeavesNoAnswerAndTheNextBoardGetsItsOwn) {
  Engine engine;
  Engine::SetStrongPlay(true);
  // Watch a game from its opening deal until the strong engine has a real choice to weigh.
  practice::Game game(1001);
  strong::StrongPlayer probe;
  const std::atomic<uint8_t> noAbort{0};
  practice::Game choice = game;
  for (int step = 0; step < 200; ++step) {
    const MoveList answer = AnswerFor(engine, game);
    ASSERT_EQ(answer.size(), 1u);
    probe.Observe(testing::ReadingOf(game));
    const strong::StrongDecision decision = probe.Decide(&noAbort);
    ASSERT_TRUE(testing::PlayInGame(game, decision.move));
    if (decision.move.kind != strong::MoveKind::kDeal && game.CanDeal()) {
      choice = game;
      break;
    }
  }
  ASSERT_TRUE(choice.CanDeal());

  // A decision that would take many seconds, stopped by a board change while it runs.
  strong::StrongSettings slow;
  slow.samples = 1000000;
  slow.candidates = 50;
  slow.lateSamples = 1000000;
  slow.decisionNodes = UINT64_MAX;
  EngineGlobals().strongPlayer.SetSettings(slow);
  practice::Game before = choice;
  before.Deal();
  ShowBoard(ReaderBoard(before));
  ASSERT_TRUE(engine.GetMoves(GameText(before.CanDeal())).empty());
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_EQ(EngineGlobals().searchRunning.load(), 1) << "the decision ended too soon to stop";

  // The options dialog asks for a new search meanwhile: the running decision is stopped.
  const auto stopStart = std::chrono::steady_clock::now();
  EngineGlobals().restartRequested = 1;
  engine.GetMoves(GameText(true));
  ASSERT_TRUE(WaitForWorker(std::chrono::seconds(5)));
  EXPECT_LT(std::chrono::steady_clock::now() - stopStart, std::chrono::seconds(2));
  EXPECT_EQ(SharedBoard().movePoint.Load(), (Point{-1, -1})) << "a stopped decision's answer";

  // The game was played on meanwhile (by hand): the next call searches the board shown now, and
  // its answer is the strong engine's move there.
  practice::Game after = before;
  while (after.CanDeal()) after.Deal();
  ShowBoard(ReaderBoard(after), after.Bonuses());
  EngineGlobals().strongPlayer.SetSettings(strong::StrongSettings{});
  const MoveList answer = engine.GetMoves(GameText(false));
  ASSERT_TRUE(WaitForWorker());
  const MoveList ready = engine.GetMoves(GameText(false));
  strong::StrongPlayer fresh;
  fresh.Observe(testing::ReadingOf(after));
  const strong::StrongDecision expected = fresh.Decide(&noAbort);
  if (expected.none) {
    EXPECT_TRUE(ready.empty());
    return;
  }
  ASSERT_EQ(ready, MoveList{13});
  const Point move = SharedBoard().movePoint.Load();
  const int source = expected.move.from;
  EXPECT_EQ(move, CardPoint(source, static_cast<int>(after.PileAt(source).size()) - 1))
      << "the move must be the one for the board shown now";
  (void)answer;
}

// A decision whose play-outs keep two threads busy, stopped midway by the abort flag: it answers
// nothing, and the next decision on the same board (flag cleared) is exactly that of a player that
// was never stopped, so nothing of the stopped one is left behind. Then the same through the
// engine's worker: a stopped decision leaves no move to play.
TEST_F(StrongEngineThreadTest, AStoppedDecisionWithTheBusyPoolLeavesNoStaleAnswer) {
  strong::StrongSettings quick;
  quick.samples = 12;
  quick.candidates = 4;
  quick.lateSamples = 12;
  quick.threads = 2;
  strong::StrongSettings slow = quick;
  slow.samples = 1000000;
  slow.candidates = 50;
  slow.lateSamples = 1000000;
  slow.decisionNodes = UINT64_MAX;
  strong::StrongPlayer stopped(quick);
  strong::StrongPlayer steady(quick);
  std::atomic<uint8_t> abort{0};
  int stops = 0;
  practice::Game game(1002);
  for (int step = 0; step < 60 && !game.IsOver(); ++step) {
    stopped.Observe(testing::ReadingOf(game));
    steady.Observe(testing::ReadingOf(game));
    if (game.CanDeal() && game.HasMove() && step % 4 == 1 && stops < 3) {
      steady.SetSettings(quick);  // both decide afresh here, neither following an earlier plan
      stopped.SetSettings(slow);
      strong::StrongDecision interrupted;
      std::thread decider([&] { interrupted = stopped.Decide(&abort); });
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      abort.store(1, std::memory_order_release);
      decider.join();
      abort.store(0, std::memory_order_release);
      stopped.SetSettings(quick);
      if (interrupted.aborted) ++stops;
    }
    const strong::StrongDecision expected = steady.Decide(&abort);
    const strong::StrongDecision answer = stopped.Decide(&abort);
    ASSERT_FALSE(answer.aborted);
    ASSERT_EQ(answer.none, expected.none) << "step " << step;
    if (expected.none) break;
    ASSERT_EQ(answer.move, expected.move) << "step " << step;
    ASSERT_TRUE(testing::PlayInGame(game, expected.move)) << "step " << step;
  }
  EXPECT_GT(stops, 0) << "no decision was stopped midway";

  Engine engine;
  Engine::SetStrongPlay(true);
  EngineGlobals().strongPlayer.SetSettings(quick);
  practice::Game shown(1003);
  ASSERT_EQ(AnswerFor(engine, shown).size(), 1u);  // watched from the opening deal
  ASSERT_TRUE(shown.Deal());
  EngineGlobals().strongPlayer.SetSettings(slow);
  ShowBoard(ReaderBoard(shown));
  ASSERT_TRUE(engine.GetMoves(GameText(shown.CanDeal())).empty());
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_EQ(EngineGlobals().searchRunning.load(), 1) << "the decision ended too soon to stop";
  EngineGlobals().restartRequested = 1;
  engine.GetMoves(GameText(true));
  ASSERT_TRUE(WaitForWorker(std::chrono::seconds(5)));
  EXPECT_EQ(SharedBoard().movePoint.Load(), (Point{-1, -1})) << "a stopped decision's answer";
  EngineGlobals().strongPlayer.SetSettings(strong::StrongSettings{});
}

TEST_F(StrongEngineThreadTest, ManyCallsWhileTheBoardChangesStayLegal) {
  Engine engine;
  Engine::SetStrongPlay(true);
  // Fewer play-outs per decision: the hand-over is under test, not the strength, and the
  // decisions must stay quick under the thread sanitizer on a busy machine.
  strong::StrongSettings light;
  light.samples = 8;
  light.candidates = 3;
  light.lateSamples = 8;
  EngineGlobals().strongPlayer.SetSettings(light);
  for (uint64_t seed = 2001; seed < 2004; ++seed) {
    practice::Game game(seed);
    for (int step = 0; step < 300 && !game.IsOver(); ++step) {
      const Board board = ReaderBoard(game);
      ShowBoard(board, game.CanDeal() ? 0 : game.Bonuses());
      MoveList answer = engine.GetMoves(GameText(game.CanDeal()));
      if (step % 3 != 0) {
        ASSERT_TRUE(WaitForWorker());
        answer = engine.GetMoves(GameText(game.CanDeal()));
      }
      if (answer.empty()) continue;  // still thinking: the board stays as it is
      if (answer[0] == 10) {
        ASSERT_TRUE(game.Deal()) << "a deal without stock";
        continue;
      }
      ASSERT_EQ(answer[0], 13);
      const Point point = SharedBoard().movePoint.Load();
      const Point target = SharedBoard().targetPoint.Load();
      if (point == testing::kBonusPoint) {
        bool removed = false;
        for (int p = 0; p < 4; ++p) {
          if (!board.piles[p].empty() && board.piles[p].back().x == target.x &&
              board.piles[p].back().y == target.y) {
            removed = game.RemoveWithBonus(p);
          }
        }
        ASSERT_TRUE(removed) << "seed " << seed << " step " << step;
        continue;
      }
      int source = -1;
      for (int p = 0; p < 4; ++p) {
        if (!board.piles[p].empty() && board.piles[p].back().x == point.x &&
            board.piles[p].back().y == point.y) {
          source = p;
        }
      }
      ASSERT_GE(source, 0) << "the move starts at a top card of the board shown";
      // Turn the points back into the practice game's move.
      bool played = false;
      if (target == Point{-1, -1}) {
        played = game.Discard(source);
      } else {
        for (int to = 0; to < 4 && !played; ++to) {
          const bool hit = target == testing::SlotPoint(to) ||
                           (!board.piles[to].empty() && target.x == board.piles[to].back().x &&
                            target.y == board.piles[to].back().y);
          if (to != source && hit) played = game.Move(source, to);
        }
      }
      ASSERT_TRUE(played) << "seed " << seed << " step " << step;
    }
  }
  ASSERT_TRUE(WaitForWorker());
}

}  // namespace
}  // namespace morvane
