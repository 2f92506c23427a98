// The strong engine: plays to win from what the screen has shown in the current game.
//
// Once the stock is used up it plays the exact solve. While stock remains it plans the stretch up
// to the next deal; when the game was watched from its start (so the stock's cards are known,
// though not their order) it weighs a few positions to deal from, each the best-scored of a
// different plan (what it keeps for the deals to come: bonuses, marked Aces, empty piles), by
// playing each out on the same sampled stock orders (the unseen cards, each unseen Ace marked at
// even odds); it leaves the planner's choice only for one that wins clearly more often (sampled
// counts are noisy; before the last deal, where every order is weighed, the most winning of nearly
// every reachable position is taken). Decisions with few cards left in the stock weigh on many more
// orders: their play-outs are short and cheap, and there more orders won clearly more games. The
// chosen stretch is remembered and followed move by move while the board goes the way it planned.
// Answers depend only on the readings and the seed.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "engine/strong/planner.h"
#include "engine/strong/position.h"
#include "engine/strong/seen_cards.h"
#include "engine/strong/work_pool.h"

namespace morvane::strong {

struct StrongSettings {
  int candidates = 6;  // positions to deal from weighed by sampling
  int samples = 48;    // sampled stock orders per decision
  // Sampled wins another candidate needs beyond the planner's choice to be preferred.
  int switchMargin = 6;
  // Before the last deal every order is weighed exactly: weighing more positions there can only
  // find one that wins on more orders, and costs little (few cards are left).
  int lastDealCandidates = 1000;
  // Decisions with at most `lateStock` cards left in the stock (but not the last deal's) weigh
  // `lateCandidates` positions on `lateSamples` orders with `lateMargin` instead; their work limit
  // grows with their samples. Their play-outs are short and cheap; on paired deals this won
  // clearly more games, at about twice the p99 decision time. 0: like the others.
  int lateStock = 16;
  int lateCandidates = 6;
  int lateSamples = 384;
  int lateMargin = 12;
  std::size_t maxStretchPositions = 20000;     // positions of the stretch planned for the move
  std::size_t playoutStretchPositions = 2000;  // likewise for each stretch of a play-out
  // Positions the exact solve may visit for the move once the stock is used up, and for one
  // play-out; positions all the play-outs of one decision may visit (stretches and solves):
  // sampling ends after the unit of samples that passes it.
  uint64_t endgameNodes = 2'000'000;
  uint64_t playoutNodes = 20'000;
  uint64_t decisionNodes = 1'000'000;
  uint64_t seed = 0x6D6F7276616E65ULL;
  // Threads one decision's play-outs run on (the deciding thread among them); 0: the machine's
  // cores. The answer is the same for any number: the stock orders are dealt out in fixed units,
  // each with its own seed and its own solver, and counted in the units' order.
  int threads = 0;
  // Positions of one card group (the same cards, bonuses and markers kept, in other places) that
  // may be weighed side by side before the last deal; elsewhere only the best-scored of each group.
  int lastDealArrangements = 64;
  // Above 0: that many of the weighed positions (the planner's choice first among them) are the
  // best-scored of different plans, where a plan is what the position keeps for the deals to come:
  // its bonuses, its marked Aces and its empty piles; the rest of the `candidates` follow by score.
  // 0: by score alone. The best-scored positions are often one plan with a different small card
  // given up; weighing different plans won clearly more games on paired deals.
  int planClasses = 6;
  StretchWeights weights;
  bool sampling = true;  // false: planning and exact solve only
};

// What the decisions so far have done (tools).
struct StrongStats {
  uint64_t weighedDecisions = 0;  // decisions that played candidates out
  uint64_t cutDecisions = 0;      // of those, decisions whose work limit ended the sampling
  uint64_t stockOrders = 0;       // stock orders played out, over all candidates' decisions
  // Of those before an earlier deal than the last (sampled), decisions that left the planner's
  // choice.
  uint64_t switchedDecisions = 0;
  // CPU time of the play-outs run on the pool's other threads (with a clock set, else 0).
  double helperCpuMs = 0.0;
};

// One position weighed by sampling before a deal other than the last, and how it fared (tools
// that fit the planner's score on it).
struct WeighedCandidate {
  Position position;
  uint64_t decision = 0;  // the weighed decision it belongs to, counted from 1
  int wins = 0;
  int samples = 0;
};

struct StrongDecision {
  StrongMove move;       // a deal-kind move with `none` clear means "deal"
  bool none = false;     // no move at all (the game is over)
  bool aborted = false;  // the abort flag was seen: no answer
};

class StrongPlayer {
 public:
  explicit StrongPlayer(StrongSettings settings = {});

  // A new game will start: forget what was seen and planned.
  void Reset();
  // One reading of the game screen (a new game is recognised and clears the memory).
  void Observe(const BoardReading& reading);
  // The move to play on the last reading. Honours `abort` (may be null).
  StrongDecision Decide(const std::atomic<uint8_t>* abort);

  const SeenCards& Memory() const { return memory_; }
  const StrongStats& Stats() const { return stats_; }
  const StrongSettings& Settings() const { return settings_; }
  // Measuring only (tools): decide as a player told the stock order would, every sample being
  // `stock` (dealing order, the next card first). Empty: the normal player.
  void SetKnownStock(std::vector<CardCode> stock) { knownStock_ = std::move(stock); }
  // Tools: every weighed position of the decisions to come is added to `log` (null: none).
  void LogWeighing(std::vector<WeighedCandidate>* log) { weighLog_ = log; }
  // Other settings for the decisions to come (tests and tools); the memory is kept. Not while a
  // decision is under way.
  void SetSettings(const StrongSettings& settings);
  // Tools: a clock of the calling thread's CPU time in ms, read around each unit of play-outs run
  // on another thread of the pool (null: not measured).
  void SetThreadClock(double (*clock)()) { threadClock_ = clock; }

 private:
  StrongDecision DecideWithStock(const Position& position, const std::atomic<uint8_t>* abort);
  // `samples` stock orders are weighed (unless every last deal is), and another candidate needs
  // `margin` more wins than the planner's choice.
  int32_t ChooseBySampling(const Position& position, const std::vector<int32_t>& candidates,
                           int samples, int margin, const std::atomic<uint8_t>* abort,
                           bool& aborted);
  // What one thread of the pool plays out with, alone.
  struct PlayOutScratch {
    StretchSearch stretch;
    EndgameSolver solver;
    uint64_t work = 0;  // stretch positions met since the unit began
  };
  // Fewest cards the sampled game ends with (0: won).
  int PlayOut(PlayOutScratch& scratch, Position position, const std::vector<CardCode>& stock) const;
  // Of the ranked positions to deal from (best-scored first, the planner's choice first of all),
  // `wanted` to weigh: the best of each of the first `planClasses` plans, then the rest by score.
  std::vector<int32_t> ByPlanClass(const std::vector<int32_t>& ranked, std::size_t wanted) const;
  void RememberPlan(int32_t node);

  StrongSettings settings_;
  StrongStats stats_;
  SeenCards memory_;
  StretchSearch stretch_;
  EndgameSolver solver_;
  const std::atomic<uint8_t>* abort_ = nullptr;  // of the decision under way
  WorkPool pool_;
  std::vector<PlayOutScratch> scratch_;  // one per thread of the pool
  double (*threadClock_)() = nullptr;
  // The stretch being followed: the position before each move, and the move (the last a deal).
  std::vector<Position> planPositions_;
  std::vector<StrongMove> planMoves_;
  std::vector<CardCode> knownStock_;
  std::vector<WeighedCandidate>* weighLog_ = nullptr;
};

}  // namespace morvane::strong
