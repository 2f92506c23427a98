// Reading the screen that shows: the controls as board text characters, and on the game screen
// the four piles of cards and the bonus count. Every pixel comes from the snapshot the locate of
// the same read took.
#include <algorithm>

#include "imaging/capture.h"
#include "imaging/glyph_table.h"
#include "imaging/template_match.h"
#include "input/mouse_input.h"
#include "screen/game_screen.h"

namespace morvane {
namespace {

constexpr int32_t kPileCount = 4;
constexpr int32_t kPileSpacing = 88;
constexpr int32_t kCardEdgeTolerance = 40;
constexpr int32_t kMarkerTolerance = 5;
constexpr int32_t kBonusTolerance = 15;
constexpr int32_t kBonusMinPixels = 5;
constexpr int32_t kSuitMinPixels = 5;
constexpr int32_t kRankTolerance = 65;
// The site overlay's controls: CONTINUE, and the button back to the game (CONTINUE GAME or BACK TO
// GAME), each in two pictures.
constexpr std::initializer_list<uint16_t> kContinuePictures = {picture::kContinue,
                                                               picture::kContinueAlt};
constexpr std::initializer_list<uint16_t> kGameButtonPictures = {
    picture::kContinueGame, picture::kContinueGameAlt, picture::kBackToGame,
    picture::kBackToGameAlt};
constexpr int32_t kOverlayTolerance = 55;
constexpr int32_t kOverlayPercent = 20;
// No pile of a one-deck game holds more cards. The edge search stops there even if a spoiled
// match were to be found again, so a faulty edge picture cannot keep the reader in the loop.
constexpr std::size_t kMaxCardsPerPile = 52;

constexpr Color kBlackInk = MakeColor(0, 0, 0);
constexpr Color kRedInk = MakeColor(204, 0, 0);
constexpr Color kWhite = MakeColor(255, 255, 255);

struct SuitColor {
  char suit;
  Color color;
  int32_t tolerance;
};
// In the order they are tested: the first that reaches the threshold names the suit.
constexpr SuitColor kSuitColors[] = {
    {'S', MakeColor(44, 53, 44), 5},
    {'C', MakeColor(18, 40, 51), 7},
    {'H', MakeColor(217, 41, 22), 10},
    {'D', MakeColor(218, 54, 54), 10},
};

// The three spots beside the board where a held bonus shows, from the origin.
constexpr InclusiveRect kBonusSpots[] = {
    {402, 141, 425, 162}, {491, 189, 511, 209}, {403, 236, 426, 257}};

enum class Search { kExact, kFuzzy };

// Searches the templates in turn in `region` with the given tolerance; the centre of the first
// found goes to `centre` and its index to `which` (-1 when none).
bool FindFirst(WindowHandle window, std::initializer_list<uint16_t> ids,
               const InclusiveRect& region, int32_t tolerance, Search search, int32_t percent,
               Point& centre, int& which) {
  Imaging().matchTolerance = tolerance;
  which = -1;
  int index = 0;
  for (const uint16_t id : ids) {
    const bool found = search == Search::kExact
                           ? FindResourceInWindow(window, id, centre, region)
                           : FindResourceInWindowFuzzy(window, id, centre, region, percent);
    if (found) {
      which = index;
      break;
    }
    ++index;
  }
  Imaging().matchTolerance = 0;
  return which >= 0;
}

char Mark(bool shown) {
  return shown ? 'X' : '.';
}

}  // namespace

BoardText GameScreen::ReadBoardText() {
  if (!LocateGame()) return EmptyBoardText();
  if (IsMouseButtonDown(false)) return previousText_;

  LocateState& state = GlobalLocateState();
  SharedBoardState& shared = SharedBoard();
  BoardText text = EmptyBoardText();
  const int32_t screen = state.screenId;
  if (screen == kScreenGame) {
    text[kDealPosition] = ReadDealControl();
    ReadPiles();
    if (text[kDealPosition] == 'X') shared.readBonusCount = 0;
    const InclusiveRect band{originX + 14, originY + 364, originX + 334, originY + 381};
    if (CountColorInRegion(window, kBonusOrange, band, kBonusTolerance) >= kBonusMinPixels) {
      text[3] = ReadControl3();
    }
  } else {
    if (!shared.readPiles.piles.empty()) {
      shared.movePoint.Reset();
      shared.targetPoint.Reset();
    }
    shared.readPiles.piles.clear();
    if (screen == kScreenSiteOverlay) {
      text[1] = ReadContinue();
      text[2] = ReadGameButton();
    } else if (screen == kScreenEndOfGame) {
      text[5] = ReadControl5();
      regions[9] = regions[5];
      text[9] = text[5];
      if (text[5] == '.') {
        text[4] = ReadControl4();
        regions[9] = regions[4];
        text[9] = text[4];
      }
    }
  }
  TakeControlImages(text);
  previousText_ = text;
  return text;
}

char GameScreen::ReadDealControl() {
  Point c;
  int which = -1;
  return Mark(FindFirst(window, {picture::kDealControl, picture::kDealControlAlt}, regions[10], 45,
                        Search::kFuzzy, 10, c, which));
}

char GameScreen::ReadControl3() {
  Point c;
  int which = -1;
  return Mark(FindFirst(window, {picture::kControl3, picture::kControl3Alt}, regions[3], 25,
                        Search::kExact, 0, c, which));
}

char GameScreen::ReadControl4() {
  Point c;
  int which = -1;
  const bool found = FindFirst(window, {picture::kControl4, picture::kControl4Alt}, regions[4], 25,
                               Search::kExact, 0, c, which);
  if (found) GlobalLocateState().winMark = true;
  return Mark(found);
}

char GameScreen::ReadControl5() {
  Point c;
  int which = -1;
  return Mark(FindFirst(window, {picture::kControl5, picture::kControl5Alt}, regions[5], 75,
                        Search::kFuzzy, 20, c, which));
}

bool GameScreen::SiteOverlayShown() const {
  Point c;
  int which = -1;
  return FindFirst(window, kContinuePictures, regions[1], kOverlayTolerance, Search::kFuzzy,
                   kOverlayPercent, c, which) ||
         FindFirst(window, kGameButtonPictures, regions[2], kOverlayTolerance, Search::kFuzzy,
                   kOverlayPercent, c, which);
}

char GameScreen::ReadContinue() {
  Point c;
  int which = -1;
  if (!FindFirst(window, kContinuePictures, regions[1], kOverlayTolerance, Search::kFuzzy,
                 kOverlayPercent, c, which)) {
    return '.';
  }
  controlPictures_[1] = Bitmap();
  regions[1] = BoxAround(c, -70, -15, 70, 15);
  return 'X';
}

char GameScreen::ReadGameButton() {
  Point c;
  int which = -1;
  if (!FindFirst(window, kGameButtonPictures, regions[2], kOverlayTolerance, Search::kFuzzy,
                 kOverlayPercent, c, which)) {
    return '.';
  }
  controlPictures_[2] = Bitmap();
  // CONTINUE GAME is matched at the end of its words, BACK TO GAME in their middle.
  regions[2] = which < 2 ? BoxAround(c, -90, -15, 50, 15) : BoxAround(c, -70, -15, 70, 15);
  return 'X';
}

void GameScreen::ReadPiles() {
  SharedBoardState& shared = SharedBoard();
  shared.readPiles.piles.clear();
  shared.readBonusCount = 0;
  const int32_t X = originX;
  const int32_t Y = originY;
  CaptureBoardImage({X - 14, Y + 20, X + 474, Y + 367});

  for (int32_t p = 0; p < kPileCount; ++p) {
    const int32_t d = kPileSpacing * p;
    shared.readPiles.piles.emplace_back();
    const InclusiveRect strip{X - 4 + d, Y + 19, X + 23 + d, Y + 376};
    const int32_t sx = strip.left;
    const int32_t sy = strip.top;
    Bitmap stripPicture;
    CaptureRegion(window, strip, stripPicture);

    Imaging().matchTolerance = kCardEdgeTolerance;
    Point m;
    while (shared.readPiles.piles.back().size() < kMaxCardsPerPile &&
           FindResourceInBitmap(stripPicture, picture::kCardEdge, m)) {
      Card card;
      DrawFrameOnBitmap(stripPicture, {m.x - 1, m.y - 1, m.x + 6, m.y + 1});
      const InclusiveRect rankBox{sx + m.x - 4, sy + m.y + 1, sx + m.x + 11, sy + m.y + 20};
      card.rank = ReadRank(rankBox);
      const InclusiveRect suitBox{sx + m.x + 39, sy + m.y, sx + m.x + 64, sy + m.y + 21};
      for (const SuitColor& suit : kSuitColors) {
        if (CountColorInRegion(window, suit.color, suitBox, suit.tolerance) >= kSuitMinPixels) {
          card.suit = suit.suit;
          break;
        }
      }
      if (card.rank == 'A') {
        const InclusiveRect markerBox{sx + m.x + 14, sy + m.y + 38, sx + m.x + 38, sy + m.y + 56};
        if (CountColorInRegion(window, kBonusOrange, markerBox, kMarkerTolerance) > 0) {
          card.marked = 1;
        }
      }
      card.x = rankBox.left + rankBox.Width() / 2;
      card.y = rankBox.top + rankBox.Height() / 2;
      shared.readPiles.piles.back().push_back(card);
    }
    Imaging().matchTolerance = 0;
  }

  for (const InclusiveRect& spot : kBonusSpots) {
    const InclusiveRect box{X + spot.left, Y + spot.top, X + spot.right, Y + spot.bottom};
    if (CountColorInRegion(window, kBonusOrange, box, kBonusTolerance) >= kBonusMinPixels) {
      ++shared.readBonusCount;
    }
  }
}

char GameScreen::ReadRank(const InclusiveRect& box) {
  recog.Init(window, kCardRankGlyphSet);
  std::string text = recog.ReadText(box, kBlackInk, kWhite, kRankTolerance);
  if (text.empty() || text[0] == '.') text = recog.ReadText(box, kRedInk, kWhite, kRankTolerance);
  if (text.empty() || text[0] == '.') return '.';
  return text[0];
}

void GameScreen::TakeControlImages(const BoardText& text) {
  const int32_t count = std::min<int32_t>(kRegionCount, static_cast<int32_t>(text.size()));
  for (int32_t i = 0; i < count; ++i) {
    if (text[i] == 'X' && controlPictures_[i].IsNull()) {
      CaptureRegion(window, regions[i], controlPictures_[i]);
    }
  }
}

void GameScreen::CaptureBoardImage(const InclusiveRect& rect) {
  boardPictureRect_ = rect;
  boardPicture_ = Bitmap();
  CaptureRegion(window, rect, boardPicture_);
}

}  // namespace morvane
