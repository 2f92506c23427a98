#include "engine/board.h"

namespace morvane {

int32_t Card::RankValue(char rank) {
  if (rank >= '2' && rank <= '9') return rank - '0';
  switch (rank) {
    case 'T':
      return 10;
    case 'J':
      return 11;
    case 'Q':
      return 12;
    case 'K':
      return 13;
    case 'A':
      return 14;
    default:
      return 0;
  }
}

bool operator==(const Board& a, const Board& b) {
  if (a.piles.size() != b.piles.size()) return false;
  for (std::size_t p = 0; p < a.piles.size(); ++p) {
    const Pile& pa = a.piles[p];
    const Pile& pb = b.piles[p];
    if (pa.size() != pb.size()) return false;
    for (std::size_t i = 0; i < pa.size(); ++i) {
      if (!pa[i].SameAs(pb[i])) return false;
    }
  }
  return true;
}

}  // namespace morvane
