#include "tools/make-pictures/template_cuts.h"

#include <algorithm>
#include <string_view>

#include "practice/card_painter.h"
#include "practice/layout.h"
#include "practice/page_renderer.h"
#include "practice/pixel_font.h"
#include "tools/make-pictures/practice_pages.h"
#include "tools/make-pictures/raster.h"

namespace morvane::pictures {

using namespace morvane::practice;

namespace {

constexpr int32_t X = kAnchorX;
constexpr int32_t Y = kAnchorY;

// The same picture one step lighter: every channel of every pixel that is not white moves by one.
Bitmap OneStepLighter(const Bitmap& source) {
  Bitmap out = source.Clone();
  for (int32_t y = 0; y < out.Height(); ++y) {
    for (int32_t x = 0; x < out.Width(); ++x) {
      const Color c = out.GetPixel(x, y);
      if ((c & 0xFFFFFF) == 0xFFFFFF) continue;
      auto up = [](uint8_t v) { return static_cast<uint8_t>(v < 255 ? v + 1 : v - 1); };
      out.SetPixel(x, y, MakeColor(up(RedOf(c)), up(GreenOf(c)), up(BlueOf(c))));
    }
  }
  return out;
}

void AddPair(std::vector<ResourceBitmap>& out, uint16_t first, uint16_t second,
             const std::string& name, const Bitmap& picture) {
  out.push_back({first, name, picture.Clone()});
  out.push_back({second, name, picture.Clone()});
}

}  // namespace

std::vector<ResourceBitmap> CutTemplates() {
  std::vector<ResourceBitmap> out;

  // The game screen: the board's left edge near its top with the brown spot, a card's top edge
  // (the grey row starts two columns in, past the rounded corner), and the deal control's top.
  const Framebuffer game = RenderPage(RunningGame(1, 0));
  out.push_back({157, "board_anchor", Cut(game, {X - 7, Y - 4, X + 7, Y + 4})});
  const InclusiveRect card = CardRect(0, 0, 1);
  out.push_back(
      {201, "card_edge", Cut(game, {card.left + 2, card.top, card.left + 12, card.top + 2})});
  const InclusiveRect& deal = kDealButton;
  AddPair(out, 202, 203, "deal_control_top",
          Cut(game, {deal.left, deal.top, deal.left + 39, deal.top + 5}));

  // The end-of-game screen after a lost game: the dimmed anchor and the lettering of control 5.
  const Framebuffer lostEnd = RenderPage(EndOfGameScreen(false));
  out.push_back({204, "dimmed_board_anchor", Cut(lostEnd, {X - 9, Y - 4, X + 9, Y + 3})});
  const InclusiveRect& r5 = kControl5Region;
  const int32_t label5Left = r5.CentreRoundedUp().x - TextWidth("PLAY AGAIN", 2) / 2;
  const int32_t label5Top = r5.CentreRoundedUp().y - kFontHeight;
  const Bitmap lettering =
      Cut(lostEnd, {label5Left + 30, label5Top + 1, label5Left + 69, label5Top + 12});
  out.push_back({205, "play_again_lettering", lettering.Clone()});
  out.push_back({206, "play_again_lettering_light", OneStepLighter(lettering)});

  // The end-of-game screen after a won game: the top of control 4, pale band under a blue row.
  const Framebuffer wonEnd = RenderPage(EndOfGameScreen(true));
  const InclusiveRect& r4 = kControl4Region;
  AddPair(out, 207, 208, "new_game_top",
          Cut(wonEnd, {r4.left + 20, r4.top, r4.left + 42, r4.top + 13}));

  // An ended game: control 3's salmon band down to the top row of its lettering.
  const Framebuffer ended = RenderPage(EndedGame(false));
  const int32_t c3 = kControl3Button.CentreRoundedUp().x;
  const int32_t label3Top = kControl3Button.CentreRoundedUp().y - kFontHeight;
  AddPair(out, 209, 210, "done_band", Cut(ended, {c3 - 18, label3Top - 6, c3 + 17, label3Top}));

  // The site overlay's buttons.
  const Framebuffer overlayContinue = RenderPage(SiteOverlay(OverlayButton::kContinue));
  const InclusiveRect& cont = kOverlayContinueButton;
  const int32_t wordLeft = cont.CentreRoundedUp().x - TextWidth("CONTINUE", 2) / 2;
  AddPair(out, 986, 987, "continue_word",
          Cut(overlayContinue, {wordLeft, cont.CentreRoundedUp().y - 4, wordLeft + 84,
                                cont.CentreRoundedUp().y + 3}));

  const InclusiveRect& button = kOverlayGameButton;
  const int32_t gx = button.CentreRoundedUp().x;
  const int32_t gy = button.CentreRoundedUp().y;
  const Framebuffer overlayGame = RenderPage(SiteOverlay(OverlayButton::kContinueGame));
  const int32_t gameWidth = TextWidth("CONTINUE GAME", 3);
  const int32_t endRight = gx - gameWidth / 2 + gameWidth - 1;
  out.push_back(
      {993, "continue_game_end", Cut(overlayGame, {endRight - 77, gy - 4, endRight, gy + 4})});
  out.push_back(
      {994, "continue_game_end_wide", Cut(overlayGame, {endRight - 82, gy - 4, endRight, gy + 3})});
  // BACK TO GAME is lettered smaller (scale 2): its top nine rows from the T to the M, where the
  // words carry the most ink, so that a plain stretch of the blue button never passes for them.
  const Framebuffer overlayBack = RenderPage(SiteOverlay(OverlayButton::kBackToGame));
  const int32_t backTop = gy - kFontHeight;
  out.push_back(
      {989, "back_to_game_middle", Cut(overlayBack, {gx - 28, backTop, gx + 53, backTop + 8})});
  out.push_back({990, "back_to_game_middle_wide",
                 Cut(overlayBack, {gx - 28, backTop, gx + 54, backTop + 8})});

  // The site page: the home icon in the sidebar.
  out.push_back({988, "home_icon", Cut(RenderPage(SitePage()), kHomeIconRect)});

  std::sort(out.begin(), out.end(),
            [](const ResourceBitmap& a, const ResourceBitmap& b) { return a.id < b.id; });
  return out;
}

}  // namespace morvane::pictures
