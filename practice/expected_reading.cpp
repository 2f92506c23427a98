#include "practice/expected_reading.h"

#include "practice/layout.h"

namespace morvane::practice {

ExpectedRead ExpectedReading(const Session& session) {
  ExpectedRead read;
  read.boardText = std::string(14, '.');
  switch (session.CurrentScreen()) {
    case Screen::kSitePage:
      break;
    case Screen::kSiteOverlay:
      read.boardText[session.CurrentOverlayButton() == OverlayButton::kContinue ? 1 : 2] = 'X';
      break;
    case Screen::kEndOfGame:
      read.boardText[session.LastGameWon() ? 4 : 5] = 'X';
      read.boardText[9] = 'X';
      break;
    case Screen::kGame: {
      const Game& game = session.CurrentGame();
      read.gameScreen = true;
      if (game.CanDeal()) read.boardText[10] = 'X';
      if (session.GameEnded()) read.boardText[3] = 'X';
      read.bonusCount = game.CanDeal() ? 0 : game.Bonuses();
      for (int pile = 0; pile < kPileCount; ++pile) {
        const CardPile& cards = game.PileAt(pile);
        const int32_t count = static_cast<int32_t>(cards.size());
        for (int32_t i = 0; i < count; ++i) {
          const PlayingCard& card = cards[static_cast<std::size_t>(i)];
          read.piles[static_cast<std::size_t>(pile)].push_back(
              {RankChar(card.rank), SuitChar(card.suit),
               card.marked && card.rank == kAceRank && i == count - 1,
               CardPressPoint(pile, i, count)});
        }
      }
      break;
    }
  }
  return read;
}

}  // namespace morvane::practice
