// Choosing the game window, keeping it once the game was seen in it, and the two adjustments made
// to a browser that shows the game: the zoom reset and the resize of its page area to 848 x 600.
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "engine/board.h"
#include "engine/play_flags.h"
#include "imaging/capture.h"
#include "platform/port.h"
#include "screen/game_screen.h"
#include "screen/zoom_presets.h"

namespace morvane {
namespace {

// Lengths of the buffers the names are read into, terminator included: longer names are cut.
constexpr std::size_t kTitleBuffer = 250;

constexpr int32_t kMinCandidateWidth = 450;   // a candidate is wider than this
constexpr int32_t kMinCandidateHeight = 400;  // and higher than this

const char kStoreTitle[] = "Microsoft Store";

std::string Cut(std::string text, std::size_t buffer) {
  if (text.size() >= buffer) text.resize(buffer - 1);
  return text;
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

}  // namespace

// The top-level window that holds `window`: its last ancestor below the desktop.
WindowHandle TopLevelOf(WindowHandle window) {
  const WindowHandle desktop = Port().DesktopWindow();
  while (window != kNoWindow) {
    const WindowHandle parent = Port().ParentWindow(window);
    if (parent == kNoWindow || parent == desktop) break;
    window = parent;
  }
  return window;
}

bool IsCandidateWindow(WindowHandle window) {
  if (!Port().IsWindowVisible(window) || Port().IsWindowMinimized(window)) return false;
  const std::string title = Cut(Port().WindowTitle(window), kTitleBuffer);
  if (title.empty()) return false;
  if (Port().KindOf(window).role == WindowRole::kNeverGame) return false;
  if (Contains(title, kStoreTitle)) return false;
  Rect rect;
  if (!Port().GetWindowRect(window, rect)) return false;
  return int64_t{rect.right} - rect.left > kMinCandidateWidth &&
         int64_t{rect.bottom} - rect.top > kMinCandidateHeight;
}

std::vector<WindowHandle> CandidateWindows() {
  std::vector<WindowHandle> candidates;
  for (const WindowHandle window : Port().TopLevelWindows()) {
    if (IsCandidateWindow(window)) candidates.push_back(window);
  }
  return candidates;
}

WindowHandle FindPageChild(WindowHandle browser) {
  for (const WindowHandle child : Port().Descendants(browser)) {
    if (Port().KindOf(child).role == WindowRole::kBrowserPage) return child;
  }
  return kNoWindow;
}

bool GameScreen::FindGameWindow() {
  LocateState& state = GlobalLocateState();
  Platform& port = Port();
  const WindowHandle desktop = port.DesktopWindow();
  window = kNoWindow;

  const WindowHandle locked = state.lockedWindow;
  if (locked != kNoWindow && locked != desktop && port.IsLiveWindow(locked) &&
      port.IsWindowVisible(locked) && !port.IsWindowMinimized(locked)) {
    window = locked;
    return true;
  }

  for (const WindowHandle candidate : CandidateWindows()) {
    if (candidate == dialogWindow_ || candidate == desktop) continue;
    window = candidate;
    break;
  }

  if (window != kNoWindow && (originX != 0 || originY != 0)) {
    if (state.lockedWindow == kNoWindow) {
      Rect rect;
      if (port.GetWindowRect(window, rect)) {
        const Point origin{rect.left + originX, rect.top + originY};
        if (TopLevelOf(port.WindowFromPoint(origin)) == window) state.lockedWindow = window;
      }
    }
    if (state.lockedWindow != window) {
      state.lockedWindow = kNoWindow;
      window = kNoWindow;
      return false;
    }
  }
  return window != kNoWindow;
}

void GameScreen::AdjustBrowser() {
  CheckDisplayScale();
  if (!ResetZoom() && !FitZoom()) ResizeRenderer();
}

// True when the zoom reset ran in this call (whatever the browser), so the resize waits.
bool GameScreen::ResetZoom() {
  LocateState& state = GlobalLocateState();
  Platform& port = Port();
  if (!state.zoomResetPending || port.ForegroundWindow() != window ||
      port.TickCount() - state.windowChangeTick < kNewWindowZoomDelayMs ||
      (GlobalPlayFlags().autoPlay && !state.zoomForNewScale)) {
    return false;
  }
  state.zoomResetPending = false;
  const BrowserFamily family = port.KindOf(window).browser;
  if (family != BrowserFamily::kOther) {
    SendControlChord(Key::kDigit0);
    // On a scaled display zoom 100 % is not yet one device pixel per page pixel: the zoom fit
    // takes it down from here, one verified step per call.
    state.windowScale = port.DisplayScalePercent(window);
    const std::optional<int32_t> steps = ZoomOutStepsForScale(family, state.windowScale);
    state.zoomStepsLeft = steps.value_or(0);
    state.zoomKeyTick = port.TickCount();
  }
  return true;
}

namespace {

Size SizeOf(const Rect& r) {
  return {r.Width(), r.Height()};
}

}  // namespace

// The page area is brought to the wanted size one measured step at a time, while the site or the
// board shows in a Chromium window and auto-play is off. A window that would not fit on the work
// area is made as large as the work area allows; a browser that has not reached the size after a
// few steps is left as it is. Either is said in the status line, and the fit starts again once
// the window has another size.
void GameScreen::ResizeRenderer() {
  LocateState& state = GlobalLocateState();
  Platform& port = Port();
  if (!(state.homeIconFound || state.boardShown) || !port.IsLiveWindow(window) ||
      GlobalPlayFlags().autoPlay) {
    return;
  }
  if (port.KindOf(window).browser != BrowserFamily::kChromium) return;
  const WindowHandle renderer = FindPageChild(window);
  if (renderer == kNoWindow) return;
  state.rendererWindow = window;

  Rect c;
  Rect r;
  if (!port.GetWindowRect(renderer, c) || !port.GetWindowRect(window, r)) return;
  const Size windowSize = SizeOf(r);
  const Size page = SizeOf(c);
  state.fitPageSize = page;
  const Rect work = port.WorkArea(window);
  std::vector<PageFitTrial>& trials = state.fitTrials;
  // Measurements that the browser now contradicts (its zoom or layout changed) are dropped.
  if (std::any_of(trials.begin(), trials.end(), [&](const PageFitTrial& t) {
        return (t.window.width == windowSize.width && t.page.width != page.width) ||
               (t.window.height == windowSize.height && t.page.height != page.height);
      })) {
    trials.clear();
  }
  const PageFitStep step = NextPageFitStep(windowSize, page, trials);
  if (step.kind != PageFitStep::Kind::kResize) {
    // Fitted, or as near as the browser allows (a page area a pixel or two larger).
    state.fitSteps = 0;
    state.fitProblem = PageFitProblem::kNone;
    if (step.kind == PageFitStep::Kind::kFitted) trials.clear();
    KeepPageOnScreen(r, c, work);
    return;
  }
  if (state.fitProblem != PageFitProblem::kNone) {
    if (windowSize == state.fitWindowSize) return;
    state.fitProblem = PageFitProblem::kNone;
    state.fitSteps = 0;
  }
  const bool known = std::any_of(trials.begin(), trials.end(), [&](const PageFitTrial& t) {
    return t.window == windowSize && t.page == page;
  });
  if (!known) {
    if (trials.size() >= kMaxPageFitTrials) trials.erase(trials.begin());
    trials.push_back({windowSize, page});
  }
  const Size workSize = SizeOf(work);
  Size target = step.window;
  PageFitProblem problem = PageFitProblem::kNone;
  if (target.width > workSize.width || target.height > workSize.height) {
    target = {std::min(target.width, workSize.width), std::min(target.height, workSize.height)};
    problem = PageFitProblem::kScreenTooSmall;
  } else if (state.fitSteps >= kMaxPageFitSteps) {
    state.fitProblem = PageFitProblem::kBrowserRefuses;
    state.fitWindowSize = windowSize;
    return;
  }
  // A window that would reach beyond the work area at its new size is moved onto it first.
  const Point place = PlaceInside({r.left, r.top}, target, work);
  if (place.x != r.left || place.y != r.top) port.MoveWindow(window, place.x, place.y);
  if (target != windowSize) port.ResizeWindow(window, target.width, target.height);
  ++state.fitSteps;
  if (problem != PageFitProblem::kNone) {
    state.fitProblem = problem;
    Rect now;
    state.fitWindowSize = port.GetWindowRect(window, now) ? SizeOf(now) : target;
  }
}

void GameScreen::KeepPageOnScreen(const Rect& windowRect, const Rect& page, const Rect& workArea) {
  if (workArea.Encloses(page)) return;
  const Point place = PlaceInside({windowRect.left, windowRect.top}, SizeOf(windowRect), workArea);
  if (place.x != windowRect.left || place.y != windowRect.top) {
    Port().MoveWindow(window, place.x, place.y);
  }
}

bool GameScreen::PageFitPending() const {
  Platform& port = Port();
  if (window == kNoWindow || !port.IsLiveWindow(window)) return false;
  const LocateState& state = GlobalLocateState();
  if (state.fitProblem != PageFitProblem::kNone) return false;
  if (port.KindOf(window).browser != BrowserFamily::kChromium) return false;
  const WindowHandle renderer = FindPageChild(window);
  Rect c;
  Rect r;
  if (renderer == kNoWindow || !port.GetWindowRect(renderer, c) || !port.GetWindowRect(window, r)) {
    return false;
  }
  return NextPageFitStep(SizeOf(r), SizeOf(c), state.fitTrials).kind == PageFitStep::Kind::kResize;
}

bool GameScreen::IsReady() const {
  return window != kNoWindow && originX != 0 && originY != 0;
}

bool GameScreen::IsGameCovered() const {
  if (!IsReady()) return false;
  Platform& port = Port();
  Rect r;
  if (!port.GetWindowRect(window, r)) return true;
  std::vector<Point> points{{originX, originY}};
  const int32_t screenId = GlobalLocateState().screenId;
  if (screenId == kScreenGame || screenId == kScreenEndOfGame) {
    const SharedBoardState& shared = SharedBoard();
    points.insert(points.end(), std::begin(shared.pileSlotPoints), std::end(shared.pileSlotPoints));
    points.push_back(shared.bonusPoint);
    if (screenId == kScreenEndOfGame) {
      points.push_back(regions[4].Centre());
      points.push_back(regions[5].Centre());
    }
  } else {
    points.push_back(regions[1].Centre());
    points.push_back(regions[2].Centre());
  }
  return std::any_of(points.begin(), points.end(), [&](const Point& p) {
    return TopLevelOf(port.WindowFromPoint({r.left + p.x, r.top + p.y})) != window;
  });
}

bool GameScreen::IsGameClear() const {
  if (!IsReady() || IsGameCovered()) return false;
  Platform& port = Port();
  Rect r;
  if (!port.GetWindowRect(window, r)) return false;
  // The box around every area a read looks at, with a grid of points over it.
  InclusiveRect box{originX, originY, originX, originY};
  for (const InclusiveRect& region : regions) {
    if (region.right <= region.left || region.bottom <= region.top) continue;
    box.left = std::min(box.left, region.left);
    box.top = std::min(box.top, region.top);
    box.right = std::max(box.right, region.right);
    box.bottom = std::max(box.bottom, region.bottom);
  }
  // Within the window: a region placed past its edge shows nothing of the game.
  box.left = std::max(box.left, 0);
  box.top = std::max(box.top, 0);
  box.right = std::min(box.right, r.Width() - 1);
  box.bottom = std::min(box.bottom, r.Height() - 1);
  // Where the desktop tells the stacking order, any window above the game over the box counts;
  // elsewhere a grid of points over the box is asked.
  const Rect area{r.left + box.left, r.top + box.top, r.left + box.right + 1,
                  r.top + box.bottom + 1};
  if (const std::optional<bool> above = port.WindowAboveOverlaps(window, area); above && !*above) {
    return true;
  }
  constexpr int32_t kGrid = 5;
  for (int32_t i = 0; i < kGrid; ++i) {
    for (int32_t j = 0; j < kGrid; ++j) {
      const Point p{r.left + box.left + (box.right - box.left) * i / (kGrid - 1),
                    r.top + box.top + (box.bottom - box.top) * j / (kGrid - 1)};
      const WindowHandle top = TopLevelOf(port.WindowFromPoint(p));
      // Morvane's own window beside the game may reach over the margins of the areas read.
      if (top != window && port.KindOf(top).role != WindowRole::kNeverGame) return false;
    }
  }
  return true;
}

bool GameScreen::IsForeground() const {
  return IsReady() && Port().ForegroundWindow() == window;
}

bool GameScreen::IsWindowForeground() const {
  return HasWindow() && Port().ForegroundWindow() == window;
}

void GameScreen::BringToFront() const {
  Port().SetForegroundWindow(window);
}

bool GameScreen::DesktopAbsent() const {
  Platform& port = Port();
  if (window == kNoWindow) {
    // No game window to look at: only a screen that cannot be copied at all says no desktop.
    const Size screen = port.ScreenSize();
    if (screen.width <= 0 || screen.height <= 0) return true;
    Bitmap probe;
    const int32_t x = screen.width / 2;
    const int32_t y = screen.height / 2;
    return !CaptureScreenRegion({x, y, x + 8, y + 8}, probe);
  }
  if (GlobalLocateState().snapshotFailed) return true;
  Rect r;
  if (!port.GetWindowRect(window, r) || r.Width() <= 0 || r.Height() <= 0) return false;
  const Bitmap& snapshot = Imaging().windowSnapshot;
  if (snapshot.IsNull() || snapshot.Width() < r.Width() || snapshot.Height() < r.Height()) {
    return false;
  }
  // One colour all over the window (a grid of points over it, within a small tolerance) ...
  constexpr int32_t kGrid = 24;
  constexpr int32_t kTolerance = 6;
  const Color first = snapshot.GetPixel(0, 0);
  for (int32_t i = 0; i < kGrid; ++i) {
    for (int32_t j = 0; j < kGrid; ++j) {
      const int32_t x = static_cast<int32_t>(int64_t{r.Width() - 1} * i / (kGrid - 1));
      const int32_t y = static_cast<int32_t>(int64_t{r.Height() - 1} * j / (kGrid - 1));
      const Color c = snapshot.GetPixel(x, y);
      if (std::abs(RedOf(c) - RedOf(first)) > kTolerance ||
          std::abs(GreenOf(c) - GreenOf(first)) > kTolerance ||
          std::abs(BlueOf(c) - BlueOf(first)) > kTolerance) {
        return false;
      }
    }
  }
  // ... while no window lies over it that some program put there: another program's window that
  // covers the game is not the desktop gone. A lock screen or a screen saver is a window over a
  // whole monitor that is either without a title or one the window queries do not list (a screen
  // locker's unmanaged window on X11).
  const std::vector<MonitorInfo> monitors = port.Monitors();
  std::optional<std::vector<WindowHandle>> listedTops;
  const auto unlisted = [&](WindowHandle top) {
    if (!listedTops) {
      listedTops.emplace();
      for (const WindowHandle listed : port.TopLevelWindows()) {
        listedTops->push_back(TopLevelOf(listed));
      }
    }
    return std::find(listedTops->begin(), listedTops->end(), top) == listedTops->end();
  };
  const auto blanksMonitor = [&](WindowHandle top, Point p) {
    Rect cover;
    if (!port.GetWindowRect(top, cover)) return false;
    Rect m{0, 0, port.ScreenSize().width, port.ScreenSize().height};
    for (const MonitorInfo& monitor : monitors) {
      if (monitor.bounds.Contains(p)) {
        m = monitor.bounds;
        break;
      }
    }
    if (cover.left > m.left || cover.top > m.top || cover.right < m.right ||
        cover.bottom < m.bottom) {
      return false;
    }
    return port.WindowTitle(top).empty() || unlisted(top);
  };
  for (int32_t i = 1; i <= 3; ++i) {
    for (int32_t j = 1; j <= 3; ++j) {
      const Point p{r.left + r.Width() * i / 4, r.top + r.Height() * j / 4};
      const WindowHandle under = port.WindowFromPoint(p);
      if (under == kNoWindow) continue;
      const WindowHandle top = TopLevelOf(under);
      if (top != window && !blanksMonitor(top, p)) return false;
    }
  }
  return true;
}

}  // namespace morvane
