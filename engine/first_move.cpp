#include "engine/first_move.h"

namespace morvane {

namespace {

constexpr int32_t kBonusEntry = 4;

bool IsPile(const Board& board, int32_t index) {
  return index >= 0 && static_cast<std::size_t>(index) < board.piles.size();
}

bool HasTop(const Board& board, int32_t index) {
  return IsPile(board, index) && !board.piles[index].empty();
}

std::string CardName(const Card& card) {
  std::string name{card.rank, card.suit};
  if (card.marked != 0) name += '*';
  return name;
}

std::string TopName(const Board& board, int32_t pile) {
  return HasTop(board, pile) ? CardName(board.piles[pile].back()) : std::string("?");
}

}  // namespace

FirstMove ReadFirstMove(const Board& board, const std::vector<int32_t>& path) {
  if (path.empty()) return {};
  const int32_t first = path[0];
  const bool hasSecond = path.size() >= 2;
  if (first == kBonusEntry && hasSecond) {
    if (!HasTop(board, path[1])) return {};
    return {FirstMoveKind::kBonusRemoval, path[1], -1};
  }
  if (!IsPile(board, first)) return {};
  const Pile& pile = board.piles[first];
  if (pile.empty()) {
    if (!hasSecond || !HasTop(board, path[1])) return {};
    return {FirstMoveKind::kMoveToEmpty, path[1], first};
  }
  if (pile.back().marked != 0 && hasSecond) {
    if (!IsPile(board, path[1]) || path[1] == first) return {};
    return {FirstMoveKind::kMarkedMove, first, path[1]};
  }
  return {FirstMoveKind::kDiscard, first, -1};
}

std::string DescribeMove(const Board& board, const FirstMove& move) {
  const std::string source = std::to_string(move.source);
  const std::string destination = std::to_string(move.destination);
  switch (move.kind) {
    case FirstMoveKind::kDiscard:
      return "discard " + TopName(board, move.source) + " from pile " + source;
    case FirstMoveKind::kMoveToEmpty:
      return "move " + TopName(board, move.source) + " from pile " + source + " to empty pile " +
             destination;
    case FirstMoveKind::kMarkedMove:
      return "move " + TopName(board, move.source) + " from pile " + source + " to " +
             (HasTop(board, move.destination) ? "pile " : "empty pile ") + destination;
    case FirstMoveKind::kBonusRemoval:
      return "use a bonus on " + TopName(board, move.source) + " of pile " + source;
    case FirstMoveKind::kNone:
      break;
  }
  return "none";
}

}  // namespace morvane
