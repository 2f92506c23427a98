// The two deterministic parts of the strong engine's play.
//
// While stock remains, the stretch up to the next deal is planned whole: every position reachable
// without dealing is listed (with the first move order that reaches it), and the one to deal from
// is chosen by a score that values few cards, empty piles, Aces at the bottom of their piles, held
// bonuses and marked Aces still unspent. Once the stock is used up the game has no chance left and
// is solved exactly: the fewest cards the position can be brought down to, a won game counting 0.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "engine/strong/position.h"

namespace morvane::strong {

// Weights of the score of a position to deal from (higher is better).
struct StretchWeights {
  double card = 10.0;           // per card on the board (subtracted)
  double emptyPile = 6.2;       // per empty pile
  double aceAtBottom = 1.9;     // per Ace lying at the bottom of its pile
  double buriedUnderAce = 4.0;  // per card lying under an Ace (subtracted)
  double bonus = 74.0;          // per held bonus
  double markedAce = 73.0;      // per marked Ace on the board, while it can still earn a bonus
  double coveredHigher = 0.0;   // per card lying on a higher card of its own suit (subtracted)
  // High cards are worth keeping: they let lower cards of their suit go.
  double highCard = 3.0;  // per card but Aces, times (rank - 2) / 12
  double topRank = 3.0;   // per pile, times (rank - 2) / 12 of its top card but an Ace
  // Only while the stock's cards are known (not their order):
  // Per empty pile, times the chance that the next card dealt onto it is an Ace.
  double emptyPerAceToCome = 0.0;
  double noHigherToCome = 0.0;     // per card but Aces with no higher card of its suit in the stock
  double topNoHigherToCome = 0.0;  // likewise per top card (subtracted, both)
  double cardPerDealLeft = 0.0;    // per card on the board, times the deals still to come
  // Pairs of cards of one suit in one pile (subtracted): the lower one can go only once the
  // higher one has left that pile or lies on top elsewhere.
  double sameSuitPair = 0.0;
  // Times the deals still to come (the stock's cards need not be known): per empty pile, per held
  // bonus, and per marked Ace that can still earn a bonus.
  double emptyPerDealLeft = 0.0;
  double bonusPerDealLeft = 0.0;
  double markedPerDealLeft = 0.0;

  bool WeighKnownStock() const {
    return emptyPerAceToCome != 0.0 || noHigherToCome != 0.0 || topNoHigherToCome != 0.0 ||
           cardPerDealLeft != 0.0;
  }
};

// Every weight of the score, in the order tools take and write them (`--weights`).
inline constexpr std::array<double StretchWeights::*, 17> kStretchTerms = {
    &StretchWeights::card,
    &StretchWeights::emptyPile,
    &StretchWeights::aceAtBottom,
    &StretchWeights::buriedUnderAce,
    &StretchWeights::bonus,
    &StretchWeights::markedAce,
    &StretchWeights::coveredHigher,
    &StretchWeights::highCard,
    &StretchWeights::topRank,
    &StretchWeights::emptyPerAceToCome,
    &StretchWeights::noHigherToCome,
    &StretchWeights::topNoHigherToCome,
    &StretchWeights::cardPerDealLeft,
    &StretchWeights::sameSuitPair,
    &StretchWeights::emptyPerDealLeft,
    &StretchWeights::bonusPerDealLeft,
    &StretchWeights::markedPerDealLeft,
};

double StretchScore(const Position& position, const StretchWeights& weights);

// A small open-addressing set of 64-bit position hashes, reused between searches.
class HashSet {
 public:
  void Clear(std::size_t expected);
  bool Insert(uint64_t hash);  // false when already present

 private:
  std::vector<uint64_t> slots_;
  std::size_t used_ = 0;
  void Grow();
};

struct Reached {
  Position position;
  int32_t parent = -1;  // index of the position it was reached from; -1 for the start
  StrongMove move;      // the move from the parent
};

// Every position reachable from `start` without dealing (the start first), each once, in the
// order met breadth first. Stops early, with what it has, past `maxPositions` or on `abort`.
class StretchSearch {
 public:
  const std::vector<Reached>& Run(const Position& start, std::size_t maxPositions,
                                  const std::atomic<uint8_t>* abort);
  const std::vector<Reached>& Nodes() const { return nodes_; }
  // The moves from the start to node `index`.
  std::vector<StrongMove> PathTo(int32_t index) const;
  // Index of the reached position with the best score (the start on ties with it).
  int32_t Best(const StretchWeights& weights) const;

 private:
  std::vector<Reached> nodes_;
  HashSet seen_;
};

// The exact solve of a position with no stock left.
class EndgameSolver {
 public:
  // Fewest cards the position can be brought down to; 0 when the game can be won. A solve that
  // needs more than `nodeLimit` positions (or sees `abort`) stops there: the answer then only
  // counts what was found, and nothing of that solve is remembered.
  int Value(const Position& position, const std::atomic<uint8_t>* abort, uint64_t nodeLimit);
  // The first move of a best line, or a deal-kind move when there is no move.
  StrongMove BestMove(const Position& position, const std::atomic<uint8_t>* abort,
                      uint64_t nodeLimit);
  void Clear();
  // Positions solved since the last Clear (the work done).
  uint64_t NodesSinceClear() const { return totalNodes_; }

 private:
  int Solve(const Position& position);
  struct Entry {
    uint64_t hash = 0;
    int8_t value = -1;
  };
  std::vector<Entry> table_;
  std::size_t used_ = 0;
  const std::atomic<uint8_t>* abort_ = nullptr;
  uint64_t nodes_ = 0;
  uint64_t nodeLimit_ = 0;
  uint64_t totalNodes_ = 0;
  bool cut_ = false;
  bool Lookup(uint64_t hash, int& value) const;
  void Store(uint64_t hash, int value);
};

}  // namespace morvane::strong
