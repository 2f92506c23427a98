#include "engine/search.h"

#include <array>
#include <cstddef>

#include "engine/position_table.h"

namespace morvane {

namespace {

// Subtrees this shallow are cheaper to search than to look up.
constexpr int kMinCachedRemaining = 2;

constexpr int32_t kAceValue = 14;

// A card as the search sees it: rank value (bits 0-3), mark (bit 4) and suit (bits 5-12, 0 when
// the suit was not recognised; other suits are numbered in the order first met on the board).
using CardCode = uint16_t;
constexpr CardCode kRankBits = 0x0F;
constexpr CardCode kMarkBit = 0x10;
constexpr int kSuitShift = 5;

int32_t RankOf(CardCode c) {
  return c & kRankBits;
}
bool IsMarked(CardCode c) {
  return (c & kMarkBit) != 0;
}
int SuitOf(CardCode c) {
  return c >> kSuitShift;
}

uint64_t Mix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ULL;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}

enum class MoveKind : uint8_t { kDiscard, kToEmpty, kMarked, kBonus };

// One move and the path entries it writes: a discard writes `first` only; a move to an empty pile
// writes destination then source; a marked-card move source then destination; a bonus removal 4
// then the pile.
struct Move {
  MoveKind kind;
  uint8_t first;
  uint8_t second;
  bool operator==(const Move&) const = default;
};

class BestPathSearch {
 public:
  BestPathSearch(const Board& board, bool dealShows, const std::atomic<uint8_t>& abort,
                 const SearchMemory& memory)
      : pileCount_(static_cast<int>(board.piles.size())),
        dealShows_(dealShows),
        abort_(abort),
        keyWords_(KeyWords(board)),
        key_(keyWords_, 0),
        table_(keyWords_, memory.initialTableBytes, memory.maxTableBytes) {
    for (const Pile& pile : board.piles) cardCount_ += static_cast<int>(pile.size());
    height_ = cardCount_ > 0 ? cardCount_ : 1;
    cells_.assign(static_cast<std::size_t>(pileCount_ * height_), 0);
    sizes_.assign(static_cast<std::size_t>(pileCount_), 0);
    std::array<int, 256> suitNumbers{};
    int nextSuit = 1;
    for (int p = 0; p < pileCount_; ++p) {
      for (const Card& card : board.piles[static_cast<std::size_t>(p)]) {
        int suit = 0;
        if (card.suit != '.') {
          int& number = suitNumbers[static_cast<unsigned char>(card.suit)];
          if (number == 0) number = nextSuit++;
          suit = number;
        }
        Push(p, static_cast<CardCode>(Card::RankValue(card.rank) | (card.marked ? kMarkBit : 0) |
                                      (suit << kSuitShift)));
      }
    }
    movesPerLevel_ = static_cast<std::size_t>(pileCount_ > 1 ? pileCount_ * (pileCount_ - 1) : 1);
    moveBuffer_.resize(movesPerLevel_ * (kSearchMaxMoves + 1));
  }

  SearchResult Run(int32_t bonusCount) {
    SearchResult result;
    SubtreeSummary best = Visit(kSearchMaxMoves, bonusCount);
    result.visitedPositions = visited_;
    result.aborted = aborted_;
    // The best score starts at kNoScore with no bonus: only a strictly better key replaces it.
    SubtreeSummary start;
    start.found = true;
    start.score = kNoScore;
    start.bonusCount = 0;
    if (best.found && start.IsImprovedBy(best.score, best.bonusCount)) {
      result.path.assign(best.entries, best.entries + best.entryCount);
      result.bestScore = best.score;
      result.bestBonusCount = best.bonusCount;
    }
    return result;
  }

 private:
  // Pile sizes, then the cards of every pile bottom first, padded to the starting card count.
  static std::size_t KeyWords(const Board& board) {
    std::size_t words = board.piles.size();
    for (const Pile& pile : board.piles) words += pile.size();
    return words;
  }

  CardCode Top(int p) const {
    return cells_[static_cast<std::size_t>(p * height_ + sizes_[p] - 1)];
  }
  int Size(int p) const { return sizes_[static_cast<std::size_t>(p)]; }

  uint64_t CellHash(int p, int index, CardCode code) const {
    return Mix((static_cast<uint64_t>(p) << 40) | (static_cast<uint64_t>(index) << 16) | code);
  }

  void Push(int p, CardCode code) {
    int& size = sizes_[static_cast<std::size_t>(p)];
    cells_[static_cast<std::size_t>(p * height_ + size)] = code;
    hash_ ^= CellHash(p, size, code);
    ++size;
  }

  CardCode Pop(int p) {
    int& size = sizes_[static_cast<std::size_t>(p)];
    --size;
    const CardCode code = cells_[static_cast<std::size_t>(p * height_ + size)];
    hash_ ^= CellHash(p, size, code);
    return code;
  }

  int32_t Evaluate(int32_t bonusCount) const {
    int32_t score = 0;
    int acePiles = 0;
    int bottomAces = 0;
    for (int p = 0; p < pileCount_; ++p) {
      const int size = Size(p);
      score += size;
      const CardCode* cell = &cells_[static_cast<std::size_t>(p * height_)];
      if (size > 0 && RankOf(cell[0]) == kAceValue) --score;
      for (int i = 0; i < size; ++i) {
        if (RankOf(cell[i]) == kAceValue && !IsMarked(cell[i])) {
          ++acePiles;
          if (i == 0) ++bottomAces;
          break;
        }
      }
    }
    if (acePiles == 4 && bottomAces != 4) score += 500;
    if (dealShows_) score -= 2 * bonusCount;
    return score;
  }

  // The distinct moves of the position, in the order a loop over every ordered pair of piles
  // first meets them, of the first kind that has any.
  int GenerateMoves(int32_t bonusCount, Move* moves) const {
    int count = 0;
    auto add = [&](Move m) {
      for (int k = 0; k < count; ++k) {
        if (moves[k] == m) return;
      }
      moves[count++] = m;
    };
    for (int i = 0; i < pileCount_; ++i) {
      if (Size(i) == 0) continue;
      const CardCode ti = Top(i);
      if (SuitOf(ti) == 0) continue;
      for (int j = 0; j < pileCount_; ++j) {
        if (j == i || Size(j) == 0) continue;
        const CardCode tj = Top(j);
        if (SuitOf(tj) != SuitOf(ti)) continue;
        const int32_t vi = RankOf(ti);
        const int32_t vj = RankOf(tj);
        if (vi < vj && vi != 0) {
          add({MoveKind::kDiscard, static_cast<uint8_t>(i), 0});
        } else if (vj < vi && vj != 0) {
          add({MoveKind::kDiscard, static_cast<uint8_t>(j), 0});
        }
      }
    }
    if (count > 0) return count;
    // A move into an empty pile is met first from the pair (lower pile, higher pile).
    for (int a = 0; a < pileCount_; ++a) {
      for (int b = a + 1; b < pileCount_; ++b) {
        if (Size(a) == 0 && Size(b) >= 2) {
          moves[count++] = {MoveKind::kToEmpty, static_cast<uint8_t>(a), static_cast<uint8_t>(b)};
        } else if (Size(b) == 0 && Size(a) >= 2) {
          moves[count++] = {MoveKind::kToEmpty, static_cast<uint8_t>(b), static_cast<uint8_t>(a)};
        }
      }
    }
    if (count > 0) return count;
    for (int a = 0; a < pileCount_; ++a) {
      for (int b = 0; b < pileCount_; ++b) {
        if (b == a) continue;
        if (Size(b) > 0 && IsMarked(Top(b))) {
          add({MoveKind::kMarked, static_cast<uint8_t>(b), static_cast<uint8_t>(a)});
        } else if (Size(a) > 0 && IsMarked(Top(a))) {
          add({MoveKind::kMarked, static_cast<uint8_t>(a), static_cast<uint8_t>(b)});
        }
      }
    }
    if (count > 0) return count;
    if (bonusCount > 0 && !dealShows_) {
      for (int c = 0; c < pileCount_; ++c) {
        if (Size(c) > 0 && RankOf(Top(c)) != kAceValue) {
          moves[count++] = {MoveKind::kBonus, static_cast<uint8_t>(kBonusRemovalEntry),
                            static_cast<uint8_t>(c)};
        }
      }
    }
    return count;
  }

  // Makes `m`; returns what the undo needs (the card moved or removed, and whether a mark was
  // cleared for a bonus).
  struct Undo {
    CardCode card;
    bool earnedBonus;
  };

  Undo Make(const Move& m, int32_t& bonusCount) {
    switch (m.kind) {
      case MoveKind::kDiscard:
        return {Pop(m.first), false};
      case MoveKind::kBonus:
        --bonusCount;
        return {Pop(m.second), false};
      case MoveKind::kToEmpty: {
        const CardCode card = Pop(m.second);
        const bool earned = IsMarked(card);
        if (earned) ++bonusCount;
        Push(m.first, static_cast<CardCode>(card & ~kMarkBit));
        return {card, earned};
      }
      case MoveKind::kMarked: {
        const CardCode card = Pop(m.first);
        Push(m.second, static_cast<CardCode>(card & ~kMarkBit));
        return {card, false};
      }
    }
    return {0, false};
  }

  void Unmake(const Move& m, const Undo& undo, int32_t& bonusCount) {
    switch (m.kind) {
      case MoveKind::kDiscard:
        Push(m.first, undo.card);
        break;
      case MoveKind::kBonus:
        Push(m.second, undo.card);
        ++bonusCount;
        break;
      case MoveKind::kToEmpty:
        Pop(m.first);
        Push(m.second, undo.card);
        if (undo.earnedBonus) --bonusCount;
        break;
      case MoveKind::kMarked:
        Pop(m.second);
        Push(m.first, undo.card);
        break;
    }
  }

  const uint16_t* PositionKey() {
    std::size_t w = 0;
    for (int p = 0; p < pileCount_; ++p) key_[w++] = static_cast<uint16_t>(Size(p));
    for (int p = 0; p < pileCount_; ++p) {
      const CardCode* cell = &cells_[static_cast<std::size_t>(p * height_)];
      for (int i = 0; i < Size(p); ++i) key_[w++] = cell[i];
    }
    while (w < keyWords_) key_[w++] = 0;
    return key_.data();
  }

  uint64_t TableHash(int32_t bonusCount) const {
    return hash_ ^ Mix(0xB0B0000000000000ULL ^ static_cast<uint32_t>(bonusCount));
  }

  static void Prepend(SubtreeSummary& into, const Move& m, const SubtreeSummary& below) {
    into = below;
    const int width = m.kind == MoveKind::kDiscard ? 1 : 2;
    for (int k = below.entryCount - 1; k >= 0; --k) into.entries[k + width] = below.entries[k];
    into.entries[0] = m.first;
    if (width == 2) into.entries[1] = m.second;
    into.entryCount = static_cast<uint8_t>(below.entryCount + width);
    into.moveCount = static_cast<uint8_t>(below.moveCount + 1);
  }

  // The summary of the subtree below the current position, with `remaining` moves allowed.
  //
  // A plain search records a position only when it is strictly better than every position met
  // before, so its answer is the first position, in search order, with the lowest key. A subtree's
  // share in that answer is its own lowest key and the first path reaching it, whatever was met
  // before the subtree; that depends only on the position, the bonus count and the moves allowed,
  // which is what the table is keyed by. Exploring a move again from the other order of a pair
  // meets only keys already met, so each distinct move is explored once.
  SubtreeSummary Visit(int remaining, int32_t bonusCount) {
    SubtreeSummary best;
    if (abort_.load(std::memory_order_relaxed) != 0) {
      aborted_ = true;
      return best;
    }
    const bool cached = remaining >= kMinCachedRemaining;
    uint64_t tableHash = 0;
    if (cached) {
      tableHash = TableHash(bonusCount);
      if (const SubtreeSummary* hit =
              table_.Find(tableHash, PositionKey(), bonusCount, remaining)) {
        return *hit;
      }
    }
    Move* moves = &moveBuffer_[static_cast<std::size_t>(remaining) * movesPerLevel_];
    const int moveCount = GenerateMoves(bonusCount, moves);
    for (int k = 0; k < moveCount; ++k) {
      const Move m = moves[k];
      const Undo undo = Make(m, bonusCount);
      ++visited_;
      if (m.kind != MoveKind::kMarked) {
        const int32_t score = Evaluate(bonusCount);
        if (best.IsImprovedBy(score, bonusCount)) {
          SubtreeSummary here;
          here.found = true;
          here.score = score;
          here.bonusCount = bonusCount;
          Prepend(best, m, here);
        }
      }
      if (remaining > 1) {
        const SubtreeSummary below = Visit(remaining - 1, bonusCount);
        if (below.found && best.IsImprovedBy(below.score, below.bonusCount)) {
          Prepend(best, m, below);
        }
      }
      Unmake(m, undo, bonusCount);
      if (aborted_) return best;
    }
    if (cached) table_.Store(tableHash, PositionKey(), bonusCount, remaining, best);
    return best;
  }

  int pileCount_;
  int cardCount_ = 0;
  int height_ = 1;
  bool dealShows_;
  const std::atomic<uint8_t>& abort_;
  bool aborted_ = false;
  uint64_t visited_ = 0;
  uint64_t hash_ = 0;
  std::vector<CardCode> cells_;
  std::vector<int> sizes_;
  std::size_t keyWords_;
  std::vector<uint16_t> key_;
  PositionTable table_;
  std::size_t movesPerLevel_ = 1;
  std::vector<Move> moveBuffer_;
};

}  // namespace

int32_t EvaluateBoard(const Board& board, int32_t bonusCount, bool dealShows) {
  int32_t score = 0;
  int acePiles = 0;
  int bottomAces = 0;
  for (const Pile& pile : board.piles) {
    score += static_cast<int32_t>(pile.size());
    if (!pile.empty() && pile.front().rank == 'A') --score;
    for (std::size_t i = 0; i < pile.size(); ++i) {
      if (pile[i].rank == 'A' && pile[i].marked == 0) {
        ++acePiles;
        if (i == 0) ++bottomAces;
        break;
      }
    }
  }
  if (acePiles == 4 && bottomAces != 4) score += 500;
  if (dealShows) score -= 2 * bonusCount;
  return score;
}

SearchResult SearchBestPath(const Board& board, int32_t bonusCount, bool dealShows,
                            const std::atomic<uint8_t>& abort, const SearchMemory& memory) {
  if (board.piles.size() > kSearchMaxPiles) return {};
  BestPathSearch search(board, dealShows, abort, memory);
  return search.Run(bonusCount);
}

}  // namespace morvane
