#include "engine/literal_search.h"

#include <vector>

namespace morvane {

namespace {

// The state one search keeps between its recursive calls.
class LiteralSearch {
 public:
  LiteralSearch(bool dealShows, const std::atomic<uint8_t>& abort, uint64_t moveLimit)
      : dealShows_(dealShows), abort_(abort), moveLimit_(moveLimit) {}

  void Search(Board& board, std::vector<int32_t>& bestPath, int32_t& bonusCount) {
    bool moveFound = false;
    Card spare;
    const int32_t pileCount = static_cast<int32_t>(board.piles.size());
    auto pile = [&](int32_t p) -> Pile& { return board.piles[static_cast<std::size_t>(p)]; };

    // Step 1: the level of this call; level 0 starts a search.
    ++depth_;
    if (depth_ == 0) {
      path_.clear();
      bestScore_ = kNoScore;
      bestBonusCount_ = 0;
    } else if (depth_ > 10) {
      --depth_;
      return;
    }

    // Step 2.
    if (abort_.load(std::memory_order_relaxed) != 0 || visited_ > moveLimit_) {
      aborted_ = true;
      --depth_;
      return;
    }

    // Step 3: discards.
    for (int32_t i = 0; i < pileCount; ++i) {
      for (int32_t j = 0; j < pileCount; ++j) {
        if (j == i) continue;
        if (pile(i).empty() || pile(j).empty()) continue;
        if (pile(i).back().suit != pile(j).back().suit || pile(i).back().suit == '.') continue;
        const int32_t vi = Card::RankValue(pile(i).back().rank);
        const int32_t vj = Card::RankValue(pile(j).back().rank);
        int32_t discarded;
        if (vi < vj && vi != 0) {
          discarded = i;
        } else if (vj < vi && vj != 0) {
          discarded = j;
        } else {
          continue;
        }
        path_.push_back(discarded);
        spare = pile(discarded).back();
        pile(discarded).pop_back();
        ++visited_;
        Record(board, bestPath, bonusCount);
        Search(board, bestPath, bonusCount);
        pile(discarded).push_back(spare);
        path_.pop_back();
        moveFound = true;
      }
    }
    if (moveFound) {
      --depth_;
      return;
    }

    // Step 4: moves to an empty pile.
    for (int32_t a = 0; a < pileCount; ++a) {
      for (int32_t b = 0; b < pileCount; ++b) {
        if (b == a) continue;
        int32_t destination;
        int32_t source;
        if (pile(a).empty() && pile(b).size() >= 2) {
          destination = a;
          source = b;
        } else if (pile(b).empty() && pile(a).size() >= 2) {
          destination = b;
          source = a;
        } else {
          continue;
        }
        path_.push_back(destination);
        path_.push_back(source);
        const uint8_t mark = pile(source).back().marked;
        const bool markCleared = mark != 0;
        if (markCleared) {
          pile(source).back().marked = 0;
          ++bonusCount;
        }
        pile(destination).push_back(pile(source).back());
        pile(source).pop_back();
        ++visited_;
        Record(board, bestPath, bonusCount);
        Search(board, bestPath, bonusCount);
        pile(source).push_back(pile(destination).back());
        pile(destination).pop_back();
        if (markCleared) {
          pile(source).back().marked = mark;
          --bonusCount;
        }
        path_.pop_back();
        path_.pop_back();
        moveFound = true;
      }
    }
    if (moveFound) {
      --depth_;
      return;
    }

    // Step 5: marked-card moves, not evaluated themselves.
    for (int32_t a = 0; a < pileCount; ++a) {
      for (int32_t b = 0; b < pileCount; ++b) {
        if (b == a) continue;
        int32_t source;
        int32_t destination;
        if (!pile(b).empty() && pile(b).back().marked != 0) {
          source = b;
          destination = a;
        } else if (!pile(a).empty() && pile(a).back().marked != 0) {
          source = a;
          destination = b;
        } else {
          continue;
        }
        path_.push_back(source);
        path_.push_back(destination);
        const uint8_t mark = pile(source).back().marked;
        pile(source).back().marked = 0;
        pile(destination).push_back(pile(source).back());
        pile(source).pop_back();
        ++visited_;
        Search(board, bestPath, bonusCount);
        pile(source).push_back(pile(destination).back());
        pile(destination).pop_back();
        pile(source).back().marked = mark;
        path_.pop_back();
        path_.pop_back();
        moveFound = true;
      }
    }
    if (moveFound) {
      --depth_;
      return;
    }

    // Step 6: bonus removals, one bonus taken for the whole loop.
    if (bonusCount > 0 && !dealShows_) {
      --bonusCount;
      for (int32_t c = 0; c < pileCount; ++c) {
        if (pile(c).empty() || pile(c).back().rank == 'A') continue;
        path_.push_back(kBonusRemovalEntry);
        path_.push_back(c);
        spare = pile(c).back();
        pile(c).pop_back();
        ++visited_;
        Record(board, bestPath, bonusCount);
        Search(board, bestPath, bonusCount);
        pile(c).push_back(spare);
        path_.pop_back();
        path_.pop_back();
      }
      ++bonusCount;
    }

    // Step 7.
    --depth_;
  }

  int32_t bestScore() const { return bestScore_; }
  int32_t bestBonusCount() const { return bestBonusCount_; }
  uint64_t visited() const { return visited_; }
  bool aborted() const { return aborted_; }

 private:
  void Record(const Board& board, std::vector<int32_t>& bestPath, int32_t bonusCount) {
    const int32_t score = LiteralEvaluate(board, bonusCount, dealShows_);
    if (score < bestScore_ || (score == bestScore_ && bonusCount > bestBonusCount_)) {
      bestScore_ = score;
      bestPath = path_;
      bestBonusCount_ = bonusCount;
    }
  }

  bool dealShows_;
  const std::atomic<uint8_t>& abort_;
  uint64_t moveLimit_;
  int32_t depth_ = -1;
  std::vector<int32_t> path_;
  int32_t bestScore_ = kNoScore;
  int32_t bestBonusCount_ = 0;
  uint64_t visited_ = 0;
  bool aborted_ = false;
};

}  // namespace

int32_t LiteralEvaluate(const Board& board, int32_t bonusCount, bool dealShows) {
  // 1. Every card on the board.
  int32_t score = 0;
  for (const Pile& pile : board.piles) score += static_cast<int32_t>(pile.size());
  // 2. Piles with an Ace at the bottom.
  for (const Pile& pile : board.piles) {
    if (!pile.empty() && pile[0].rank == 'A') --score;
  }
  // 3. The lowest unmarked Ace of each pile.
  int32_t acePiles = 0;
  int32_t bottomAces = 0;
  for (const Pile& pile : board.piles) {
    for (std::size_t i = 0; i < pile.size(); ++i) {
      if (pile[i].rank == 'A' && pile[i].marked == 0) {
        ++acePiles;
        if (i == 0) ++bottomAces;
        break;
      }
    }
  }
  // 4.
  if (acePiles == 4 && bottomAces != 4) score += 500;
  // 5.
  if (dealShows) score -= 2 * bonusCount;
  return score;
}

SearchResult LiteralSearchBestPath(Board& board, int32_t bonusCount, bool dealShows,
                                   const std::atomic<uint8_t>& abort, uint64_t moveLimit) {
  LiteralSearch search(dealShows, abort, moveLimit);
  SearchResult result;
  search.Search(board, result.path, bonusCount);
  result.bestScore = search.bestScore();
  result.bestBonusCount = search.bestBonusCount();
  result.visitedPositions = search.visited();
  result.aborted = search.aborted();
  return result;
}

}  // namespace morvane
