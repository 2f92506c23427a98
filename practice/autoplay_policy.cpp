#include "practice/autoplay_policy.h"

#include <utility>
#include <vector>

#include "practice/layout.h"

namespace morvane::practice {
namespace {

Point TopCardPoint(const Game& game, int pile) {
  const int32_t count = static_cast<int32_t>(game.PileAt(pile).size());
  return CardPressPoint(pile, count - 1, count);
}

Point DropPoint(const Game& game, int pile) {
  if (game.PileAt(pile).empty()) return {CardLeft(pile) + 14, CardTop(0, 1) + 12};
  return TopCardPoint(game, pile);
}

// One of `count` choices, the same on 32-bit and 64-bit builds.
std::size_t Pick(Random& random, std::size_t count) {
  return static_cast<std::size_t>(random.Below(static_cast<uint64_t>(count)));
}

void Drag(Session& session, Point from, Point to) {
  session.PointerDown(from);
  for (int step = 1; step <= 15; ++step) {
    session.PointerMove(
        {from.x + (to.x - from.x) * step / 15, from.y + (to.y - from.y) * step / 15});
  }
  session.PointerUp(to);
}

}  // namespace

bool PlayOneStep(Session& session, Random& random) {
  if (session.CurrentScreen() != Screen::kGame || session.GameEnded()) return false;
  const Game& game = session.CurrentGame();

  std::vector<int> discards;
  std::vector<std::pair<int, int>> drags;
  std::vector<int> removals;
  for (int p = 0; p < kPileCount; ++p) {
    if (game.CanDiscard(p)) discards.push_back(p);
    if (game.CanRemoveWithBonus(p)) removals.push_back(p);
    for (int q = 0; q < kPileCount; ++q) {
      if (game.CanMove(p, q)) drags.emplace_back(p, q);
    }
  }
  if (!discards.empty()) {
    session.Click(TopCardPoint(game, discards[Pick(random, discards.size())]));
  } else if (!drags.empty()) {
    const auto [from, to] = drags[Pick(random, drags.size())];
    Drag(session, TopCardPoint(game, from), DropPoint(game, to));
  } else if (!removals.empty()) {
    const Point card = TopCardPoint(game, removals[Pick(random, removals.size())]);
    session.Click(kBonusSpots[0].Centre());
    session.Click(card);
  } else if (game.CanDeal()) {
    session.Click(kDealRegion.Centre());
  } else {
    return false;
  }
  return true;
}

}  // namespace morvane::practice
