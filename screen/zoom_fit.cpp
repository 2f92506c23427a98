// The zoom fit that completes the zoom reset on a scaled display. A browser draws the page at
// (display scale x zoom) device pixels per page pixel, so after Ctrl+0 a page on a 150 % display
// is still half as large again as the pictures the reader looks for. The reset therefore goes on
// with as many Ctrl+minus steps as the browser needs to cancel the display's scale, one per call
// of LocateGame: each waits until the page had time to repaint, and the fit stops at the first
// step after which the page shows pixel for pixel, never beyond the steps the scale calls for. A
// display whose scale no zoom level cancels gets a status text instead of a search that cannot
// succeed.
#include "engine/play_flags.h"
#include "imaging/capture.h"
#include "imaging/template_match.h"
#include "platform/port.h"
#include "screen/game_screen.h"
#include "screen/game_searches.h"
#include "screen/zoom_presets.h"

namespace morvane {
namespace {

// How long a browser gets to repaint the page after a zoom key before it is looked at again.
constexpr uint32_t kZoomRepaintMs = 400;

}  // namespace

void SendControlChord(Key key) {
  Platform& port = Port();
  port.SendKey(Key::kControl, true);
  port.SendKey(key, true);
  port.SendKey(key, false);
  port.SendKey(Key::kControl, false);
}

bool ShowsPageOneToOne(WindowHandle window) {
  Rect rect;
  if (!Port().GetWindowRect(window, rect) || !SnapWindow(window, Imaging().windowSnapshot)) {
    return false;
  }
  const int32_t w = rect.Width();
  const int32_t h = rect.Height();
  const int32_t tolerance = Imaging().matchTolerance;
  Point found;
  Imaging().matchTolerance = kAnchorTolerance;
  bool shows = FindResourceInWindow(window, picture::kBoardAnchor, found, {0, 0, w, h}) ||
               FindResourceInWindow(window, picture::kDimmedBoardAnchor, found, {0, 0, w, h});
  if (!shows) {
    Imaging().matchTolerance = kHomeIconTolerance;
    // Without the locate's allowance for failing pixels, which a slightly zoomed icon could pass.
    shows = FindResourceInWindow(window, picture::kHomeIcon, found, HomeIconStrip(w));
  }
  Imaging().matchTolerance = tolerance;
  return shows;
}

void GameScreen::CheckDisplayScale() {
  LocateState& state = GlobalLocateState();
  state.scaleAdvice.clear();
  // Where the game shows, the scale is evidently cancelled: the display is asked only while the
  // game is not in sight.
  if (state.gameFound) return;
  const BrowserFamily family = Port().KindOf(window).browser;
  if (family == BrowserFamily::kOther) return;
  if (!ZoomOutStepsForScale(family, Port().DisplayScalePercent(window))) {
    state.scaleAdvice = ScaleAdviceText(family);
  }
}

// True when this call belongs to the fit (a step was sent, or the fit waits), so the renderer
// resize waits too.
bool GameScreen::FitZoom() {
  LocateState& state = GlobalLocateState();
  Platform& port = Port();
  if (state.zoomResetPending) state.zoomStepsLeft = 0;  // a new window: its own reset comes first
  if (state.zoomStepsLeft <= 0) {
    if (!state.zoomResetPending) state.zoomForNewScale = false;
    return false;
  }
  // Keys reach the foreground window only, and nothing is sent during auto-play but the fit to a
  // new monitor's scale.
  if (port.ForegroundWindow() != window || (GlobalPlayFlags().autoPlay && !state.zoomForNewScale)) {
    return true;
  }
  if (port.TickCount() - state.zoomKeyTick < kZoomRepaintMs) return true;
  if (ShowsPageOneToOne(window)) {
    state.zoomStepsLeft = 0;
    state.zoomForNewScale = false;
    return false;
  }
  SendControlChord(Key::kMinus);
  --state.zoomStepsLeft;
  state.zoomKeyTick = port.TickCount();
  return true;
}

}  // namespace morvane
