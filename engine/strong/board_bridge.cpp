#include "engine/strong/board_bridge.h"

#include <array>

namespace morvane::strong {

namespace {

constexpr int32_t kBonusEntry = 4;

int SuitIndex(char suit) {
  switch (suit) {
    case 'S':
      return 0;
    case 'C':
      return 1;
    case 'H':
      return 2;
    case 'D':
      return 3;
    default:
      return -1;
  }
}

}  // namespace

std::optional<BoardReading> ReadingFromBoard(const Board& board, bool dealShows,
                                             int32_t bonusCount) {
  if (board.piles.size() != static_cast<std::size_t>(kPiles)) return std::nullopt;
  BoardReading reading;
  reading.dealShows = dealShows;
  reading.bonusCount = bonusCount;
  std::array<bool, kDeckSize> present{};
  for (int p = 0; p < kPiles; ++p) {
    const Pile& pile = board.piles[static_cast<std::size_t>(p)];
    if (pile.size() > static_cast<std::size_t>(kMaxPileCards)) return std::nullopt;
    for (std::size_t i = 0; i < pile.size(); ++i) {
      const Card& card = pile[i];
      const int rank = card.RankValue();
      const int suit = SuitIndex(card.suit);
      if (rank < 2 || suit < 0) return std::nullopt;
      const bool marked = card.marked != 0 && rank == kAceRank && i + 1 == pile.size();
      const CardCode code = MakeCard(rank, suit, marked);
      if (present[CardIndex(code)]) return std::nullopt;
      present[CardIndex(code)] = true;
      reading.piles[p].push_back(code);
    }
  }
  return reading;
}

std::vector<int32_t> PathForMove(const Position& position, const StrongMove& move) {
  switch (move.kind) {
    case MoveKind::kDiscard:
      return {move.from};
    case MoveKind::kBonusRemoval:
      return {kBonusEntry, move.from};
    case MoveKind::kMove:
      // A marked card's move names its own pile first; a move into an empty pile names that pile.
      if (IsMarked(position.Top(move.from))) return {move.from, move.to};
      return {move.to, move.from};
    case MoveKind::kDeal:
      break;
  }
  return {};
}

}  // namespace morvane::strong
