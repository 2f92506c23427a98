// The step-by-step search against the production search, on boards with long same-suit runs (where
// the step-by-step search explores hundreds of millions of positions) and on random boards.
// Compare the two as ratios within one run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "engine/board_notation.h"
#include "engine/literal_search.h"
#include "engine/search.h"
#include "tests/engine/random_board.h"

namespace morvane {
namespace {

const char* const kRunBoards[] = {
    "2H 6H TH AH | 3H 7H JH | 4H 8H QH | 5H 9H KH",
    "2H 6H TH 3S 7S | 3H 7H JH 4S 8S | 4H 8H QH 5S 9S | 5H 9H KH 6S TS",
    "AH 2D 6D TD KD 3H 7H | 3D 7D JD 4H 8H | 4D 8D QD 5H 9H | 5D 9D AD 6H TH",
};

struct BenchPosition {
  Board board;
  int32_t bonusCount = 0;
  bool dealShows = false;
};

BenchPosition RunBoard(int index) {
  NotatedBoard notated;
  std::string error;
  if (!ParseBoardNotation(kRunBoards[index], notated, error)) {
    std::fprintf(stderr, "bad bench board %d: %s\n", index, error.c_str());
    std::abort();
  }
  return {notated.board, notated.bonus, notated.deal};
}

BenchPosition RandomBoard(int index) {
  std::mt19937_64 rng(0x5EA2C4u + static_cast<uint64_t>(index));
  const testing::RandomPosition p =
      testing::MakeRandomPosition(rng, testing::RandomBoardShape{14, 14, 2});
  return {p.board, p.bonusCount, p.dealShows};
}

std::atomic<uint8_t> noAbort{0};

template <bool kLiteral>
void Search(benchmark::State& state, BenchPosition position) {
  SearchResult result;
  for (auto _ : state) {
    if constexpr (kLiteral) {
      result =
          LiteralSearchBestPath(position.board, position.bonusCount, position.dealShows, noAbort);
    } else {
      result = SearchBestPath(position.board, position.bonusCount, position.dealShows, noAbort);
    }
    benchmark::DoNotOptimize(result);
  }
  state.counters["visited"] = static_cast<double>(result.visitedPositions);
  state.counters["score"] = result.bestScore;
  state.counters["pathLength"] = static_cast<double>(result.path.size());
  if constexpr (kLiteral) {
    // The production search must give the same answer; a bench of a wrong answer means nothing.
    const SearchResult fast =
        SearchBestPath(position.board, position.bonusCount, position.dealShows, noAbort);
    if (fast.path != result.path || fast.bestScore != result.bestScore ||
        fast.bestBonusCount != result.bestBonusCount) {
      state.SkipWithError("production and step-by-step searches disagree");
    }
  }
}

// A shuffled full deck dealt round the four piles, `cards` of it, with some Aces marked.
BenchPosition DealtDeck(int seed, int cards) {
  static constexpr char kRanks[] = "23456789TJQKA";
  static constexpr char kSuits[] = "SHDC";
  std::mt19937_64 rng(0xDEC0u + static_cast<uint64_t>(seed));
  std::vector<Card> deck;
  for (int s = 0; s < 4; ++s) {
    for (int r = 0; r < 13; ++r) {
      deck.emplace_back(-1, -1, kRanks[r], kSuits[s], kRanks[r] == 'A' && rng() % 2 == 0);
    }
  }
  std::shuffle(deck.begin(), deck.end(), rng);
  BenchPosition position;
  position.board.piles.resize(4);
  for (int c = 0; c < cards; ++c) position.board.piles[c % 4].push_back(deck[c]);
  position.dealShows = cards < 52;
  position.bonusCount = static_cast<int32_t>(rng() % 4);
  return position;
}

void BM_LiteralRunBoard(benchmark::State& state) {
  Search<true>(state, RunBoard(static_cast<int>(state.range(0))));
}
void BM_ProductionRunBoard(benchmark::State& state) {
  Search<false>(state, RunBoard(static_cast<int>(state.range(0))));
}
void BM_LiteralRandomBoard(benchmark::State& state) {
  Search<true>(state, RandomBoard(static_cast<int>(state.range(0))));
}
void BM_ProductionRandomBoard(benchmark::State& state) {
  Search<false>(state, RandomBoard(static_cast<int>(state.range(0))));
}

void BM_ProductionDealtDeck(benchmark::State& state) {
  Search<false>(state,
                DealtDeck(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
}

BENCHMARK(BM_LiteralRunBoard)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProductionRunBoard)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiteralRandomBoard)->DenseRange(0, 3)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProductionRandomBoard)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProductionDealtDeck)
    ->ArgsProduct({{0, 1, 2}, {24, 52}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvane

BENCHMARK_MAIN();
