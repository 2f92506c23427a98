// Where everything lies on the practice game's page (848 x 600 pixels). The board is placed around
// the centre of its anchor picture (X, Y): the piles, card edges, controls and bonus spots keep
// fixed offsets from it, and the site overlay's buttons keep fixed offsets from the home icon.
#pragma once

#include <cstdint>

#include "platform/geometry.h"

namespace morvane::practice {

constexpr int32_t kPageWidth = 848;
constexpr int32_t kPageHeight = 600;

// Centre of the board anchor: the piece of the board's left edge with the brown spot.
constexpr int32_t kAnchorX = 196;
constexpr int32_t kAnchorY = 112;
// Centre of the home icon in the site's sidebar.
constexpr int32_t kHomeIconX = 824;
constexpr int32_t kHomeIconY = 110;
constexpr int32_t kHomeIconSize = 23;

constexpr InclusiveRect Offset(int32_t x, int32_t y, int32_t left, int32_t top, int32_t right,
                               int32_t bottom) {
  return {x + left, y + top, x + right, y + bottom};
}
constexpr InclusiveRect FromAnchor(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return Offset(kAnchorX, kAnchorY, left, top, right, bottom);
}
constexpr InclusiveRect FromHomeIcon(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return Offset(kHomeIconX, kHomeIconY, left, top, right, bottom);
}

// ---- Site page and sidebar (all screens) ----
constexpr int32_t kHeaderHeight = 48;
constexpr int32_t kSidebarLeft = 800;
constexpr InclusiveRect kHomeIconRect = {kHomeIconX - 11, kHomeIconY - 11, kHomeIconX + 11,
                                         kHomeIconY + 11};
constexpr InclusiveRect kLobbyPlayButton = {300, 420, 499, 471};
// The game's own area inside the page (the embedded game).
constexpr InclusiveRect kGameCanvas = {64, 54, 762, 597};

// ---- The board ----
constexpr int32_t kPileSpacing = 88;
constexpr int32_t kCardWidth = 72;
constexpr int32_t kCardHeight = 96;
constexpr int32_t kCardLeftFromAnchor = 1;       // left border column of pile 0's cards, from X
constexpr int32_t kFirstCardTopFromAnchor = 22;  // top border row of a pile's bottom card, from Y
// Each card of a pile lies kCardStep rows below the one it covers, so the covered card shows
// its top strip: the edge, the rank and the suit. Piles of more than kLoosePileLimit cards close
// up to kTightCardStep, which still leaves every rank and suit uncovered.
constexpr int32_t kCardStep = 24;
constexpr int32_t kTightCardStep = 22;
constexpr int32_t kLoosePileLimit = 15;
constexpr int32_t kCardCornerRadius = 2;

constexpr int32_t CardStep(int32_t cardsInPile) {
  return cardsInPile > kLoosePileLimit ? kTightCardStep : kCardStep;
}
constexpr int32_t CardLeft(int pile) {
  return kAnchorX + kCardLeftFromAnchor + kPileSpacing * pile;
}
constexpr int32_t CardTop(int index, int32_t cardsInPile) {
  return kAnchorY + kFirstCardTopFromAnchor + CardStep(cardsInPile) * index;
}
constexpr InclusiveRect CardRect(int pile, int index, int32_t cardsInPile) {
  return {CardLeft(pile), CardTop(index, cardsInPile), CardLeft(pile) + kCardWidth - 1,
          CardTop(index, cardsInPile) + kCardHeight - 1};
}
// The point at which a card is pressed: 11 right of its left border, 12 below its top border (the
// middle of its rank).
constexpr Point CardPressPoint(int pile, int index, int32_t cardsInPile) {
  return {CardLeft(pile) + 11, CardTop(index, cardsInPile) + 12};
}
// Where a dragged card may be dropped onto pile `pile`: its column, gaps split in half.
constexpr InclusiveRect PileDropZone(int pile) {
  return {CardLeft(pile) - 8, kAnchorY - 18, CardLeft(pile) + kCardWidth + 7, kAnchorY + 472};
}

// The wooden board and its felt.
constexpr InclusiveRect kBoardRim = FromAnchor(-19, -30, 542, 484);
constexpr InclusiveRect kBoardFelt = FromAnchor(-1, -18, 530, 472);

// ---- Controls of the game screen ----
constexpr InclusiveRect kDealRegion = FromAnchor(-108, -40, -35, 8);  // clicks here deal
constexpr InclusiveRect kDealButton = FromAnchor(-92, -34, -53, 1);   // the light yellow button
constexpr InclusiveRect kControl3Region = FromAnchor(377, -46, 453, 11);
constexpr InclusiveRect kControl3Button = FromAnchor(381, -40, 449, -9);
// The orange band shown under the piles when a game has ended.
constexpr InclusiveRect kEndBand = FromAnchor(10, 360, 338, 386);

// ---- Bonuses ----
constexpr InclusiveRect kBonusPanel =
    FromAnchor(384, 112, 520, 272);  // a click here takes a bonus up
constexpr InclusiveRect kBonusSpots[3] = {
    FromAnchor(402, 141, 425, 162), FromAnchor(491, 189, 511, 209), FromAnchor(403, 236, 426, 257)};
constexpr int32_t kBonusCoinRadius = 9;

// ---- End-of-game screen ----
constexpr InclusiveRect kControl4Region = FromAnchor(107, 389, 234, 437);  // after a won game
constexpr InclusiveRect kControl5Region = FromAnchor(214, 260, 342, 305);  // after a lost game
constexpr InclusiveRect kLostPanel = FromAnchor(150, 150, 406, 330);
constexpr InclusiveRect kWonPanel = FromAnchor(40, 312, 300, 462);

// ---- Site overlay (placed from the home icon) ----
constexpr InclusiveRect kOverlayContinueRegion = FromHomeIcon(-553, 290, -235, 511);
constexpr InclusiveRect kOverlayGameButtonRegion = FromHomeIcon(-609, -60, -183, 183);
constexpr InclusiveRect kOverlayPanel = FromHomeIcon(-590, -44, -200, 470);
constexpr InclusiveRect kOverlayGameButton = FromHomeIcon(-526, 116, -267, 163);
constexpr InclusiveRect kOverlayContinueButton = FromHomeIcon(-494, 368, -295, 411);

}  // namespace morvane::practice
