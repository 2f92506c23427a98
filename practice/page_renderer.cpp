#include "practice/page_renderer.h"

#include <algorithm>
#include <string>

#include "practice/card_painter.h"
#include "practice/layout.h"
#include "practice/pixel_font.h"
#include "practice/suit_shapes.h"

namespace morvane::practice {
namespace {

constexpr Color kPageGround = MakeColor(236, 239, 244);
constexpr Color kWhite = MakeColor(255, 255, 255);
constexpr Color kSidebarIcon = MakeColor(150, 158, 176);
constexpr Color kHeaderText = MakeColor(214, 218, 228);
constexpr Color kInk = MakeColor(40, 44, 56);
constexpr Color kNavy = MakeColor(20, 32, 92);
constexpr Color kBlue = MakeColor(36, 98, 214);
constexpr Color kPaleBlue = MakeColor(156, 204, 250);
constexpr Color kCanvasTop = MakeColor(22, 54, 62);
constexpr Color kCanvasBottom = MakeColor(12, 34, 40);
constexpr Color kCanvasText = MakeColor(196, 220, 214);

std::string Number(int value) {
  return std::to_string(value);
}

// ---- Site chrome ----

void DrawHomeIcon(Framebuffer& fb) {
  FillRect(fb, kHomeIconRect, kSlate);
  const int32_t cx = kHomeIconX;
  const int32_t top = kHomeIconRect.top + 2;
  // Roof: rows widening by one pixel each side per row.
  for (int32_t row = 0; row < 9; ++row) {
    FillRect(fb, {cx - row - 1, top + row, cx + row + 1, top + row}, kWhite);
  }
  // Chimney, body and door.
  FillRect(fb, {cx + 4, top + 1, cx + 6, top + 5}, kWhite);
  FillRect(fb, {cx - 7, top + 9, cx + 7, top + 18}, kWhite);
  FillRect(fb, {cx - 2, top + 12, cx + 2, top + 18}, kSlate);
}

void DrawSidebar(Framebuffer& fb) {
  FillRect(fb, {kSidebarLeft, kHeaderHeight, kPageWidth - 1, kPageHeight - 1}, kSlate);
  FillRect(fb, {kSidebarLeft, kHeaderHeight, kSidebarLeft, kPageHeight - 1}, MakeColor(60, 64, 78));
  DrawHomeIcon(fb);
  const int32_t cx = kHomeIconX;
  // Games: two overlapping card outlines.
  StrokeRect(fb, {cx - 8, 160, cx + 2, 174}, kSidebarIcon);
  StrokeRect(fb, {cx - 3, 164, cx + 7, 178}, kSidebarIcon);
  // Trophy.
  FillRect(fb, {cx - 6, 208, cx + 6, 214}, kSidebarIcon);
  FillRect(fb, {cx - 3, 215, cx + 3, 217}, kSidebarIcon);
  FillRect(fb, {cx - 1, 218, cx + 1, 222}, kSidebarIcon);
  FillRect(fb, {cx - 5, 223, cx + 5, 225}, kSidebarIcon);
  // Help.
  StrokeCircle(fb, cx, 266, 8, kSidebarIcon);
  DrawTextCentred(fb, cx + 1, 266, "?", 1, kSidebarIcon);
}

void DrawHeader(Framebuffer& fb) {
  FillRect(fb, {0, 0, kPageWidth - 1, kHeaderHeight - 1}, kSlate);
  FillRect(fb, {0, kHeaderHeight - 1, kPageWidth - 1, kHeaderHeight - 1}, MakeColor(60, 64, 78));
  // The site's logo: a little spade in a rounded square, then its name.
  FillRoundRect(fb, {16, 10, 43, 37}, 5, MakeColor(236, 168, 52));
  DrawSuitSymbol(fb, 30, 24, 17, Suit::kSpades);
  DrawText(fb, 54, 17, "CARD PARLOUR", 2, kWhite);
  DrawText(fb, 360, 21, "GAMES", 1, kHeaderText);
  DrawText(fb, 420, 21, "TOURNAMENTS", 1, kHeaderText);
  DrawText(fb, 516, 21, "LEADERBOARD", 1, kHeaderText);
  DrawText(fb, 612, 21, "HELP", 1, kHeaderText);
}

void DrawSiteFrame(Framebuffer& fb) {
  FillRect(fb, {0, 0, kPageWidth - 1, kPageHeight - 1}, kPageGround);
  DrawHeader(fb);
  DrawSidebar(fb);
}

void DrawButton(Framebuffer& fb, const InclusiveRect& rect, Color fill, Color border,
                std::string_view label, int32_t scale, Color text) {
  FillRoundRect(fb, rect, 6, fill);
  StrokeRoundRect(fb, rect, 6, border);
  DrawTextCentred(fb, rect.CentreRoundedUp().x, rect.CentreRoundedUp().y, label, scale, text);
}

// ---- Site page ----

void DrawSitePage(const Session& session, Framebuffer& fb) {
  DrawSiteFrame(fb);
  DrawTextCentred(fb, 400, 96, "FOUR PILE SOLITAIRE", 4, kInk);
  DrawTextCentred(fb, 400, 134, "CLEAR THE TABLE UNTIL ONLY THE FOUR ACES ARE LEFT", 1,
                  MakeColor(96, 102, 118));
  // A table with the four Aces.
  const InclusiveRect table = {196, 166, 603, 392};
  FillRoundRect(fb, table, 10, MakeColor(34, 92, 64));
  StrokeRoundRect(fb, table, 10, MakeColor(26, 70, 48));
  const Suit suits[4] = {Suit::kSpades, Suit::kHearts, Suit::kClubs, Suit::kDiamonds};
  for (int i = 0; i < 4; ++i) {
    DrawCardFace(fb, 220 + i * 92, 200, {kAceRank, suits[i], i == 1});
  }
  DrawTextCentred(fb, 400, 330, "DISCARD  -  MOVE  -  DEAL  -  EARN BONUSES", 1,
                  MakeColor(200, 228, 210));
  DrawTextCentred(
      fb, 400, 362,
      "PLAYED " + Number(session.GamesPlayed()) + "   WON " + Number(session.GamesWon()), 1,
      MakeColor(200, 228, 210));
  DrawButton(fb, kLobbyPlayButton, MakeColor(46, 160, 92), MakeColor(30, 120, 66), "PLAY", 3,
             kWhite);
  DrawTextCentred(fb, 400, 500, "FREE TO PLAY  -  NO DOWNLOAD", 1, MakeColor(120, 126, 140));
}

// ---- Game screen ----

void DrawBoardFrame(Framebuffer& fb) {
  FillRoundRect(fb, kBoardRim, 8, kRimWood);
  // Wood grain: a few darker lines along the rim.
  for (int32_t y = kBoardRim.top + 3; y < kBoardRim.bottom; y += 5) {
    FillRect(fb, {kBoardRim.left + 8, y, kBoardRim.right - 8, y}, MakeColor(116, 74, 40));
  }
  const InclusiveRect lip = FromAnchor(-7, -18, 530, 472);
  const InclusiveRect band = {lip.left + 2, lip.top + 2, lip.right - 2, lip.bottom - 2};
  const InclusiveRect felt = {band.left + 4, band.top + 4, band.right - 4, band.bottom - 4};
  FillRect(fb, lip, kRimLip);
  FillRect(fb, band, kRimBand);
  FillRect(fb, felt, kFelt);
  FillRect(fb, FromAnchor(3, -1, 4, 0), kBoardSpot);
}

void DrawDealControl(const Game& game, Framebuffer& fb) {
  if (!game.CanDeal()) return;
  // The stock beside the board: a few card backs under the button.
  const int32_t stacks = std::min(3, (game.StockLeft() + 15) / 16);
  for (int i = stacks - 1; i >= 0; --i) {
    DrawCardBack(fb, kAnchorX - 110 + 3 * i, kAnchorY + 24 + 3 * i);
  }
  const InclusiveRect& b = kDealButton;
  const Color orange = MakeColor(240, 140, 30);
  const Color yellow = MakeColor(255, 238, 160);
  FillRoundRect(fb, b, 6, orange);
  FillRect(fb, {b.left + 5, b.top, b.right - 5, b.bottom}, yellow);
  FillRect(fb, {b.left, b.top + 5, b.right, b.bottom - 5}, yellow);
  FillRect(fb, {b.left + 2, b.bottom - 2, b.right - 2, b.bottom}, MakeColor(236, 206, 120));
  const int32_t cx = b.CentreRoundedUp().x;
  DrawTextCentred(fb, cx, b.top + 10, "DEAL", 1, MakeColor(110, 62, 20));
  DrawTextCentred(fb, cx, b.top + 23, Number(game.StockLeft() / kPileCount), 1,
                  MakeColor(150, 90, 30));
}

void DrawBonusPanel(const Session& session, Framebuffer& fb) {
  const InclusiveRect& panel = kBonusPanel;
  FillRoundRect(fb, panel, 8, MakeColor(58, 100, 71));
  StrokeRoundRect(fb, panel, 8,
                  session.BonusArmed() ? MakeColor(250, 224, 96) : MakeColor(50, 88, 62));
  if (session.BonusArmed()) {
    StrokeRoundRect(fb, {panel.left + 1, panel.top + 1, panel.right - 1, panel.bottom - 1}, 7,
                    MakeColor(250, 224, 96));
  }
  DrawText(fb, panel.left + 10, panel.top + 8, "BONUS", 1, MakeColor(210, 232, 216));
  const int bonuses = session.CurrentGame().Bonuses();
  for (int i = 0; i < 3; ++i) {
    const InclusiveRect& spot = kBonusSpots[i];
    const int32_t cx = (spot.left + spot.right) / 2;
    const int32_t cy = (spot.top + spot.bottom) / 2;
    FillCircle(fb, cx, cy, kBonusCoinRadius + 1, MakeColor(44, 80, 56));
    if (i < bonuses) {
      FillCircle(fb, cx, cy, kBonusCoinRadius, kBonusOrange);
      StrokeCircle(fb, cx, cy, kBonusCoinRadius - 3, MakeColor(232, 178, 60));
    }
  }
  if (session.BonusArmed()) {
    DrawText(fb, panel.left + 10, panel.bottom - 16, "PICK A CARD", 1, MakeColor(250, 224, 96));
  }
}

void DrawPiles(const Session& session, Framebuffer& fb) {
  const Game& game = session.CurrentGame();
  const std::optional<int> dragged = session.DraggedPile();
  for (int pile = 0; pile < kPileCount; ++pile) {
    const CardPile& cards = game.PileAt(pile);
    const int32_t count = static_cast<int32_t>(cards.size());
    const int32_t shown = dragged == pile ? count - 1 : count;
    if (shown == 0) DrawEmptyPile(fb, CardLeft(pile), CardTop(0, 1));
    for (int32_t i = 0; i < shown; ++i) {
      DrawCardFace(fb, CardLeft(pile), CardTop(i, count), cards[static_cast<std::size_t>(i)]);
    }
  }
}

void DrawEndOfGameMarks(const Session& session, Framebuffer& fb) {
  FillRoundRect(fb, kEndBand, 4, kBonusOrange);
  const bool won = session.CurrentGame().IsWon();
  DrawTextCentred(fb, kEndBand.CentreRoundedUp().x, kEndBand.CentreRoundedUp().y,
                  won ? "ALL FOUR ACES - YOU WIN!" : "NO MORE MOVES", 1, kWhite);
}

void DrawControl3(Framebuffer& fb) {
  const InclusiveRect& b = kControl3Button;
  FillRoundRect(fb, b, 6, MakeColor(236, 160, 136));
  FillVerticalGradient(fb, {b.left + 1, b.top + 1, b.right - 1, b.bottom - 1},
                       MakeColor(255, 226, 212), MakeColor(246, 178, 152));
  FillRect(fb, {b.left + 1, b.top, b.left + 1, b.top}, MakeColor(236, 160, 136));
  DrawTextCentred(fb, b.CentreRoundedUp().x, b.CentreRoundedUp().y, "DONE", 2,
                  MakeColor(92, 36, 24));
}

// What every game screen shows whatever the game: the site's frame, the canvas, the title and the
// empty board. Drawn once; each render starts from a copy of it.
const Framebuffer& GameScreenBase() {
  static const Framebuffer base = [] {
    Framebuffer fb(kPageWidth, kPageHeight);
    DrawSiteFrame(fb);
    FillVerticalGradient(fb, kGameCanvas, kCanvasTop, kCanvasBottom);
    DrawText(fb, kAnchorX - 10, kAnchorY - 46, "FOUR PILE SOLITAIRE", 1, kCanvasText);
    DrawBoardFrame(fb);
    return fb;
  }();
  return base;
}

void DrawGameScreen(const Session& session, Framebuffer& fb) {
  fb.pixels = GameScreenBase().pixels;
  const Game& game = session.CurrentGame();
  // The game line lies on the canvas above the board (rows 66 to 72), clear of the board's rim,
  // so drawing it over the finished base gives the same pixels as drawing it before the board.
  DrawText(fb, kAnchorX + 150, kAnchorY - 46,
           "GAME " + Number(session.GameNumber()) + "   PLAYED " + Number(session.GamesPlayed()) +
               "   WON " + Number(session.GamesWon()),
           1, MakeColor(150, 184, 176));
  DrawDealControl(game, fb);
  DrawBonusPanel(session, fb);
  const bool ended = game.IsOver();
  if (ended) DrawEndOfGameMarks(session, fb);
  DrawPiles(session, fb);
  if (ended) DrawControl3(fb);
  if (const std::optional<int> pile = session.DraggedPile()) {
    const Point at = session.DraggedCardTopLeft();
    FillRoundRect(fb, {at.x + 3, at.y + 4, at.x + kCardWidth + 2, at.y + kCardHeight + 3}, 4,
                  MakeColor(20, 44, 30));
    DrawCardFace(fb, at.x, at.y, game.PileAt(*pile).back());
  }
}

// ---- End-of-game screen ----

void DrawShadowedPanel(Framebuffer& fb, const InclusiveRect& rect, Color fill) {
  FillRoundRect(fb, {rect.left + 4, rect.top + 5, rect.right + 4, rect.bottom + 5}, 10,
                MakeColor(8, 16, 12));
  FillRoundRect(fb, rect, 10, fill);
}

void DrawEndOfGameScreen(const Session& session, Framebuffer& fb) {
  DrawGameScreen(session, fb);
  ScaleRect(fb, kGameCanvas, 1, 2);  // the board dims to half brightness under the overlay
  const std::string tally =
      "PLAYED " + Number(session.GamesPlayed()) + "   WON " + Number(session.GamesWon());
  if (session.LastGameWon()) {
    const InclusiveRect& p = kWonPanel;
    DrawShadowedPanel(fb, p, MakeColor(24, 70, 48));
    StrokeRoundRect(fb, p, 10, MakeColor(236, 190, 80));
    const int32_t cx = p.CentreRoundedUp().x;
    DrawTextCentred(fb, cx, p.top + 24, "YOU WON!", 3, MakeColor(250, 212, 96));
    DrawTextCentred(fb, cx, p.top + 52, tally, 1, MakeColor(200, 228, 210));
    const InclusiveRect& b = kControl4Region;
    FillRoundRect(fb, b, 6, kBlue);
    FillRect(fb, {b.left + 3, b.top + 1, b.right - 3, b.top + 6}, kPaleBlue);
    FillRect(fb, {b.left + 1, b.top + 3, b.right - 1, b.top + 6}, kPaleBlue);
    DrawTextCentred(fb, b.CentreRoundedUp().x, b.CentreRoundedUp().y + 3, "NEW GAME", 2, kWhite);
  } else {
    const InclusiveRect& p = kLostPanel;
    DrawShadowedPanel(fb, p, kWhite);
    const int32_t cx = p.CentreRoundedUp().x;
    DrawTextCentred(fb, cx, p.top + 30, "GAME OVER", 3, kNavy);
    int cardsLeft = 0;
    for (const CardPile& pile : session.CurrentGame().Piles())
      cardsLeft += static_cast<int>(pile.size());
    DrawTextCentred(fb, cx, p.top + 62, "CARDS LEFT " + Number(cardsLeft), 1,
                    MakeColor(90, 96, 112));
    DrawTextCentred(fb, cx, p.top + 80, tally, 1, MakeColor(90, 96, 112));
    const InclusiveRect& b = kControl5Region;
    FillRoundRect(fb, b, 6, kBlue);
    FillRoundRect(fb, {b.left + 2, b.top + 2, b.right - 2, b.bottom - 2}, 5, kWhite);
    const int32_t labelLeft = b.CentreRoundedUp().x - TextWidth("PLAY AGAIN", 2) / 2;
    const int32_t labelTop = b.CentreRoundedUp().y - kFontHeight;
    DrawText(fb, labelLeft, labelTop, "PLAY", 2, kNavy);
    DrawText(fb, labelLeft + TextWidth("PLAY ", 2) + 2, labelTop, "AGAIN", 2, kBlue);
  }
}

// ---- Site overlay ----

void DrawSiteOverlay(const Session& session, Framebuffer& fb) {
  DrawGameScreen(session, fb);
  ScaleRect(fb, {0, 0, kPageWidth - 1, kPageHeight - 1}, 1, 4);
  const InclusiveRect& p = kOverlayPanel;
  DrawShadowedPanel(fb, p, kWhite);
  const int32_t cx = p.CentreRoundedUp().x;
  DrawTextCentred(fb, cx, p.top + 40, "THANKS FOR PLAYING!", 2, kInk);
  DrawTextCentred(fb, cx, p.top + 70, "YOUR NEXT GAME IS READY", 1, MakeColor(96, 102, 118));
  DrawTextCentred(
      fb, cx, p.top + 90,
      "PLAYED " + Number(session.GamesPlayed()) + "   WON " + Number(session.GamesWon()), 1,
      MakeColor(96, 102, 118));
  // A sponsor's box between the buttons.
  const InclusiveRect box = {p.left + 40, p.top + 240, p.right - 40, p.top + 390};
  FillRoundRect(fb, box, 6, MakeColor(244, 236, 222));
  DrawText(fb, box.left + 8, box.top + 6, "ADVERTISEMENT", 1, MakeColor(160, 150, 136));
  for (int i = 0; i < 3; ++i) {
    DrawCardBack(fb, box.left + 70 + 60 * i, box.top + 28 + (i == 1 ? -6 : 0));
  }
  DrawTextCentred(fb, box.CentreRoundedUp().x, box.bottom - 14, "MORE CARD GAMES EVERY DAY", 1,
                  MakeColor(128, 90, 40));

  switch (session.CurrentOverlayButton()) {
    case OverlayButton::kContinue: {
      const InclusiveRect& b = kOverlayContinueButton;
      DrawButton(fb, b, kWhite, kBlue, "CONTINUE", 2, kBlue);
      StrokeRoundRect(fb, {b.left + 1, b.top + 1, b.right - 1, b.bottom - 1}, 5, kBlue);
      break;
    }
    case OverlayButton::kContinueGame:
      DrawButton(fb, kOverlayGameButton, kBlue, MakeColor(24, 72, 170), "CONTINUE GAME", 3, kWhite);
      break;
    case OverlayButton::kBackToGame:
      // Smaller lettering than CONTINUE GAME: the two buttons end in the same word, and only the
      // size of their lettering tells a picture of one from a picture of the other.
      DrawButton(fb, kOverlayGameButton, kBlue, MakeColor(24, 72, 170), "BACK TO GAME", 2, kWhite);
      break;
  }
}

}  // namespace

void RenderPage(const Session& session, Framebuffer& fb) {
  if (fb.width != kPageWidth || fb.height != kPageHeight) fb = Framebuffer(kPageWidth, kPageHeight);
  switch (session.CurrentScreen()) {
    case Screen::kSitePage:
      DrawSitePage(session, fb);
      break;
    case Screen::kGame:
      DrawGameScreen(session, fb);
      break;
    case Screen::kEndOfGame:
      DrawEndOfGameScreen(session, fb);
      break;
    case Screen::kSiteOverlay:
      DrawSiteOverlay(session, fb);
      break;
  }
}

Framebuffer RenderPage(const Session& session) {
  Framebuffer fb;
  RenderPage(session, fb);
  return fb;
}

}  // namespace morvane::practice
