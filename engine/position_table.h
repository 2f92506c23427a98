// A bounded cache of searched subtrees, keyed by the exact position (piles in order, with marks),
// the bonus count and the number of moves still allowed below the position.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/search.h"

namespace morvane {

// What a subtree contributes to the search: the lowest key (score, then the higher bonus count)
// among the positions evaluated inside it, and the first path from its root that attains it.
struct SubtreeSummary {
  static constexpr int kMaxEntries = 2 * kSearchMaxMoves;

  int32_t score = 0;
  int32_t bonusCount = 0;
  uint8_t entryCount = 0;  // path entries in `entries`
  uint8_t moveCount = 0;   // moves those entries encode
  bool found = false;      // false: nothing was evaluated in the subtree
  uint8_t entries[kMaxEntries] = {};

  // True when (score, bonus) is strictly better than this summary's key (or it has none).
  bool IsImprovedBy(int32_t otherScore, int32_t otherBonus) const {
    return !found || otherScore < score || (otherScore == score && otherBonus > bonusCount);
  }
};

class PositionTable {
 public:
  // `keyWords`: length of every position key. The table starts at about `initialBytes` (one
  // bucket at least) and grows while it stays within `maxBytes`; when `maxBytes` is below the
  // size of one bucket it holds nothing.
  PositionTable(std::size_t keyWords, std::size_t initialBytes, std::size_t maxBytes);

  // A summary valid for `remaining` moves below the position, or nullptr. A subtree searched with
  // more moves allowed also answers, when its best path is no longer than `remaining` moves: the
  // shallower tree is the deeper one cut off, its positions met in the same order.
  const SubtreeSummary* Find(uint64_t hash, const uint16_t* key, int32_t bonusCount,
                             int remaining) const;
  void Store(uint64_t hash, const uint16_t* key, int32_t bonusCount, int remaining,
             const SubtreeSummary& summary);

  std::size_t StoredCount() const { return stored_; }

 private:
  struct Slot {
    uint64_t hash = 0;
    int32_t bonusCount = 0;
    uint8_t remaining = 0;  // 0: the slot is free
    SubtreeSummary summary;
  };
  static constexpr std::size_t kWays = 4;

  std::size_t BytesFor(std::size_t slots) const;
  void Grow();
  void Place(uint64_t hash, const uint16_t* key, int32_t bonusCount, int remaining,
             const SubtreeSummary& summary);

  std::size_t keyWords_;
  std::size_t maxBytes_;
  std::size_t stored_ = 0;
  std::vector<Slot> slots_;
  std::vector<uint16_t> keys_;
};

}  // namespace morvane
