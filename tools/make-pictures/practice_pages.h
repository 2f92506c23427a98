// The practice game's situations that the pictures are cut from, and that the tests render to check
// them: a running game, a game that has ended, the end-of-game screen, the site page and the site
// overlay with each of its buttons.
#pragma once

#include <array>
#include <cstdint>

#include "practice/game.h"
#include "practice/session.h"

namespace morvane::pictures {

// A game dealt from `seed` and played `steps` steps by the fixed seeded policy (a step is a move,
// or a deal when no move is left).
practice::Session RunningGame(uint64_t seed, int steps);
// The game screen showing a chosen position: piles bottom first, `stockCards` cards left to deal.
practice::Session GamePosition(std::array<practice::CardPile, practice::kPileCount> piles,
                               int bonuses = 0, int stockCards = 0);
// A game that has just ended (band and control 3 showing), lost or won.
practice::Session EndedGame(bool won);
// The end-of-game screen after control 3 was clicked on EndedGame(won).
practice::Session EndOfGameScreen(bool won);
practice::Session SitePage();
// The site overlay with the given button, shown between a lost game and the next.
practice::Session SiteOverlay(practice::OverlayButton button);

}  // namespace morvane::pictures
