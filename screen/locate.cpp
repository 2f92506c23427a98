// Locating the game area: one snapshot of the game window per call, the anchor pictures searched
// in one sixth of the window (or in the small square around the last anchor), the screen named,
// and the control regions and pile points placed around the origin.
#include "engine/board.h"
#include "imaging/capture.h"
#include "imaging/template_match.h"
#include "input/mouse_input.h"
#include "platform/port.h"
#include "screen/game_screen.h"
#include "screen/game_searches.h"
#include "screen/zoom_presets.h"

namespace morvane {
namespace {

constexpr int32_t kTrackingHalfSide = 25;  // the tracking square reaches this far from the anchor
constexpr int32_t kMiddleStripHalf = 30;   // half the width of the two middle strips
constexpr int32_t kTrackingStep = 7;
constexpr int32_t kAreaCount = 6;

}  // namespace

LocateState& GlobalLocateState() {
  static LocateState state;
  return state;
}

GameScreen::GameScreen() = default;

GameScreen::~GameScreen() {
  Imaging().windowSnapshot = Bitmap();
}

InclusiveRect GameScreen::SearchArea() const {
  const LocateState& state = GlobalLocateState();
  const int32_t w = state.windowRect.Width();
  const int32_t h = state.windowRect.Height();
  switch (state.searchStep) {
    case 1:
      return {0, 0, w / 2, h / 2};
    case 2:
      return {w / 2, 0, w, h / 2};
    case 3:
      return {0, h / 2, w / 2, h};
    case 4:
      return {w / 2, h / 2, w, h};
    case 5:
      return {w / 2 - kMiddleStripHalf, 0, w / 2 + kMiddleStripHalf, h};
    default:
      return {0, h / 2 - kMiddleStripHalf, w, h / 2 + kMiddleStripHalf};
  }
}

bool GameScreen::LocateGame() {
  LocateState& state = GlobalLocateState();
  Platform& port = Port();
  if (IsMouseButtonDown(false)) return state.gameFound;

  if (!FindGameWindow()) {
    state.rendererWindow = kNoWindow;
    state.homeIconFound = false;
    state.boardShown = false;
    originX = 0;
    originY = 0;
    state.gameFound = false;
    return false;
  }

  port.GetWindowRect(window, state.windowRect);
  const Rect& now = state.windowRect;
  const Rect& before = state.lastWindowRect;
  if (now.Width() != before.Width() || now.Height() != before.Height()) {
    state.gameFound = false;
  }
  state.lastWindowRect = state.windowRect;

  if (!state.windowChangeTickTaken) {
    state.windowChangeTick = port.TickCount();
    state.windowChangeTickTaken = true;
  }
  if (window != state.lastWindow) {
    state.rendererWindow = kNoWindow;
    state.homeIconFound = false;
    state.gameFound = false;
    state.boardShown = false;
    state.fitSteps = 0;
    state.fitProblem = PageFitProblem::kNone;
    state.fitTrials.clear();
    if (window != kNoWindow) {
      state.zoomResetPending = true;
      state.windowChangeTick = port.TickCount();
    }
  }

  AdjustBrowser();

  state.lastWindow = window;
  if (++state.searchStep > kAreaCount) state.searchStep = 1;

  InclusiveRect area;
  if (state.gameFound && state.screenId != kScreenSitePage &&
      state.screenId != kScreenSiteOverlay) {
    area = BoxAround(state.anchorPoint, -kTrackingHalfSide, -kTrackingHalfSide, kTrackingHalfSide,
                     kTrackingHalfSide);
    state.searchStep = kTrackingStep;
  } else {
    area = SearchArea();
  }

  state.snapshotFailed = !SnapWindow(window, Imaging().windowSnapshot);

  const int32_t w = state.windowRect.Width();
  Imaging().matchTolerance = kHomeIconTolerance;
  const bool homeFound = FindResourceInWindowFuzzy(window, picture::kHomeIcon, state.homeIconPoint,
                                                   HomeIconStrip(w), kHomeIconPercent);
  Imaging().matchTolerance = kAnchorTolerance;
  state.homeIconFound = homeFound;

  const struct {
    uint16_t id;
    int32_t screen;
  } anchors[] = {{picture::kDimmedBoardAnchor, kScreenEndOfGame},
                 {picture::kBoardAnchor, kScreenGame}};
  for (const auto& anchor : anchors) {
    Point found;
    if (FindResourceInWindow(window, anchor.id, found, area)) {
      originX = found.x;
      originY = found.y;
      state.anchorPoint = found;
      SetGeometry();
      state.gameFound = true;
      state.boardShown = true;
      state.screenId = anchor.screen;
      Imaging().matchTolerance = 0;
      RecordRenderer();
      return true;
    }
  }
  Imaging().matchTolerance = 0;
  if (homeFound) RecordRenderer();

  state.boardShown = false;
  // The site's own screens: the page with the home icon, or the overlay over it, which hides the
  // icon and is placed from where the icon was last seen. Another page in the same browser window
  // (another tab) shows neither: the game is then not located.
  if (state.rendererWindow != kNoWindow && port.IsLiveWindow(state.rendererWindow)) {
    originX = state.homeIconPoint.x;
    originY = state.homeIconPoint.y;
    SetGeometry();
    if (state.homeIconFound || SiteOverlayShown()) {
      state.gameFound = true;
      state.screenId = state.homeIconFound ? kScreenSitePage : kScreenSiteOverlay;
      return true;
    }
  }

  originX = 0;
  originY = 0;
  Imaging().matchTolerance = 0;
  state.gameFound = false;
  return false;
}

// Remembers the game window as a browser whose page renderer is known, whenever the game is
// located in it: the site's screens are named only in such a window. This does not wait for the
// renderer resize, which never runs during auto-play, so that auto-play switched on at any moment
// still sees the site's screens.
//
// Firefox draws its page in its own window, without a renderer child: there the window itself is
// the page holder (it is never resized).
void GameScreen::RecordRenderer() {
  LocateState& state = GlobalLocateState();
  if (state.rendererWindow == window) return;
  const BrowserFamily family = Port().KindOf(window).browser;
  if (family == BrowserFamily::kFirefox) {
    state.rendererWindow = window;
    return;
  }
  if (family != BrowserFamily::kChromium) return;
  if (FindPageChild(window) == kNoWindow) return;
  state.rendererWindow = window;
}

void GameScreen::SetGeometry() {
  const Point o{originX, originY};
  regions[1] = BoxAround(o, -553, 290, -235, 511);
  regions[2] = BoxAround(o, -609, -60, -183, 183);
  regions[3] = BoxAround(o, 377, -46, 453, 11);
  regions[4] = BoxAround(o, 107, 389, 234, 437);
  regions[5] = BoxAround(o, 214, 260, 342, 305);
  regions[10] = BoxAround(o, -108, -40, -35, 8);

  SharedBoardState& shared = SharedBoard();
  shared.pileSlotPoints[0] = {o.x + 13, o.y + 31};
  shared.pileSlotPoints[1] = {o.x + 105, o.y + 36};
  shared.pileSlotPoints[2] = {o.x + 193, o.y + 36};
  shared.pileSlotPoints[3] = {o.x + 281, o.y + 37};
  shared.bonusPoint = {o.x + 402, o.y + 141};
}

}  // namespace morvane
