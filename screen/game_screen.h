// GameScreen: the screen reader. It finds the browser window that shows the game, locates the
// game area in one snapshot of that window, names the screen that shows, reads the controls and
// the four piles of cards from the snapshot, and plays moves with injected mouse input.
//
// Every point and rectangle here is in game-window coordinates: pixels from the top-left corner of
// the game window's outer rectangle, frame included. They are turned into screen pixels only at
// the moment of a mouse action.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/board.h"
#include "imaging/bitmap.h"
#include "imaging/text_recog.h"
#include "platform/geometry.h"
#include "platform/port.h"
#include "platform/window_handle.h"
#include "screen/page_fit.h"

namespace morvane {

// The top-level window that holds `window`: its last ancestor below the desktop.
WindowHandle TopLevelOf(WindowHandle window);

// Screen ids, as stored in screenId.
constexpr int32_t kScreenNone = 0;
constexpr int32_t kScreenEndOfGame = 1;
constexpr int32_t kScreenGame = 4;
constexpr int32_t kScreenSitePage = 8;
constexpr int32_t kScreenSiteOverlay = 9;

// Resource ids of the pictures the reader searches for.
namespace picture {
constexpr uint16_t kBoardAnchor = 157;
constexpr uint16_t kDimmedBoardAnchor = 204;
constexpr uint16_t kHomeIcon = 988;
constexpr uint16_t kCardEdge = 201;
constexpr uint16_t kDealControl = 202;
constexpr uint16_t kDealControlAlt = 203;
constexpr uint16_t kControl5 = 205;
constexpr uint16_t kControl5Alt = 206;
constexpr uint16_t kControl4 = 207;
constexpr uint16_t kControl4Alt = 208;
constexpr uint16_t kControl3 = 209;
constexpr uint16_t kControl3Alt = 210;
constexpr uint16_t kContinueAlt = 986;
constexpr uint16_t kContinue = 987;
constexpr uint16_t kBackToGame = 989;
constexpr uint16_t kBackToGameAlt = 990;
constexpr uint16_t kContinueGame = 993;
constexpr uint16_t kContinueGameAlt = 994;
}  // namespace picture

// The orange of the bonus coins, the Ace marker and the band that ends a game.
constexpr Color kBonusOrange = MakeColor(197, 128, 0);

// How long a newly found browser window is left to settle before its zoom is reset.
constexpr uint32_t kNewWindowZoomDelayMs = 3000;

// What the reader remembers from call to call, for the whole program. Everything starts at zero,
// null or false; tests put it back with Reset().
struct LocateState {
  WindowHandle lockedWindow = kNoWindow;  // the window in which the game was seen at the origin
  int32_t screenId = kScreenNone;         // the screen last identified; kept when the game is lost
  bool gameFound = false;                 // the previous locate found the game
  Point anchorPoint{0, 0};                // centre of the last anchor match
  int32_t searchStep = 0;                 // next full search area 1..6; 7 while tracking
  WindowHandle lastWindow = kNoWindow;
  Rect windowRect;      // the game window at this call, screen coordinates
  Rect lastWindowRect;  // and at the previous call
  uint32_t windowChangeTick = 0;
  bool windowChangeTickTaken = false;  // windowChangeTick was set by a first call
  bool zoomResetPending = false;
  // The zoom fit after the reset on a scaled display: Ctrl+minus steps still to send (each one
  // after the page was seen not yet pixel for pixel), and the tick of the last zoom key.
  int32_t zoomStepsLeft = 0;
  uint32_t zoomKeyTick = 0;
  // The display scale the game window's zoom was last reset for (0: not yet known). A browser
  // moved to a monitor of another scale keeps its size but draws the page at the new scale: its
  // zoom is reset and fitted again, and that one reset and fit may run during auto-play (the game
  // does not show meanwhile, so nothing is clicked).
  int32_t windowScale = 0;
  bool zoomForNewScale = false;
  // The game window is a browser on a display whose scale no zoom level of that browser cancels;
  // the advice the status line shows instead of searching (empty otherwise).
  std::string scaleAdvice;
  WindowHandle rendererWindow = kNoWindow;  // browser whose page renderer child was found
  bool homeIconFound = false;
  Point homeIconPoint{0, 0};
  // Set when the end-of-game screen shows the won-game control; the statistics clear it.
  bool winMark = false;
  // The previous call found the board (game or end-of-game screen) in this window.
  bool boardShown = false;
  // The page-area fit of the renderer resize: steps asked since the page area last had the
  // wanted size, why it stays another size (if it does), the window's outer size when that was
  // decided (a new size from the user starts the fit again), and the page area last measured.
  // The last snapshot of the game window could not be taken.
  bool snapshotFailed = false;
  int32_t fitSteps = 0;
  PageFitProblem fitProblem = PageFitProblem::kNone;
  Size fitWindowSize{0, 0};
  Size fitPageSize{0, 0};
  // Every (window, page area) pair measured while the fit runs: a browser on a display scaled by
  // a fraction skips some page sizes, and the fit uses these to try the neighbouring window sizes
  // and to settle on the nearest larger page area when the wanted one is never shown.
  std::vector<PageFitTrial> fitTrials;

  void Reset() { *this = LocateState{}; }
};

// The one LocateState of the program.
LocateState& GlobalLocateState();

// Ctrl down, `key` down, `key` up, Ctrl up: four keyboard inputs, each its own injection, to the
// foreground window.
void SendControlChord(Key key);
// Whether `window` shows the game's page pixel for pixel now: a board anchor anywhere in a fresh
// snapshot of it, or the home icon in the strip at its right edge.
bool ShowsPageOneToOne(WindowHandle window);

// Whether a top-level window may be the game window: visible, not minimised, titled, not a window
// that never holds the game (WindowRole::kNeverGame), not a store window, and more than 450 x 400
// pixels.
bool IsCandidateWindow(WindowHandle window);
// The top-level windows that pass IsCandidateWindow, topmost first.
std::vector<WindowHandle> CandidateWindows();
// The first descendant of `browser` (all levels, enumeration order) in which a browser draws its
// page (WindowRole::kBrowserPage); kNoWindow when none.
WindowHandle FindPageChild(WindowHandle browser);

class GameScreen {
 public:
  static constexpr int32_t kRegionCount = 14;

  GameScreen();
  virtual ~GameScreen();
  GameScreen(const GameScreen&) = delete;
  GameScreen& operator=(const GameScreen&) = delete;

  // The game window: the locked one, or the topmost candidate. False (and no window) when none.
  bool FindGameWindow();
  // Finds the game window and the game area in a fresh snapshot and names the screen; true when a
  // screen was identified.
  bool LocateGame();
  // Regions, pile slot points and bonus point from the origin.
  void SetGeometry();

  bool IsReady() const;
  // Whether the game window is a Chromium-family browser whose page area is not yet the wanted
  // size and that the renderer resize has not given up on: a launch-option AutoPlay waits for it.
  bool PageFitPending() const;
  bool HasWindow() const { return window != kNoWindow; }
  // The located game's window is the foreground window.
  bool IsForeground() const;
  // The game window is the foreground window, whether or not the game shows in it now (a window
  // over the page without the focus, another tab).
  bool IsWindowForeground() const;
  // Whether another window lies over a point of the located game that a move may click (the
  // origin, the pile slots and the bonus spot of a board; the buttons of a site screen) or such a
  // point is off the screen. False when the game is not located.
  bool IsGameCovered() const;
  // Whether no other window lies over the located game now: not over a point a move may click,
  // nor anywhere over the areas a read looks at (a grid of points over the box around them).
  // False when the game is not located.
  bool IsGameClear() const;
  void BringToFront() const;
  Point GetOrigin() const { return {originX, originY}; }

  // The board text of the screen that shows; on the game screen also the piles and the bonus
  // count in SharedBoard().
  BoardText ReadBoardText();
  void ReadPiles();
  char ReadRank(const InclusiveRect& box);
  void TakeControlImages(const BoardText& text);
  void CaptureBoardImage(const InclusiveRect& rect);

  // Performs a move list with the mouse. Right before each press and each release the window under
  // the point is asked: a press whose point is not the game's page is not made, and the rest of
  // the list is dropped (the board is read again at the next step); a release whose point is
  // covered goes where ReleaseOnTarget finds the page. Always true.
  bool PlayActions(const std::vector<int32_t>& actions);
  // Whether a screen point shows the game's page now: the window under it is the page child of the
  // game window (the game window itself for a browser without one).
  bool IsPagePoint(Point screenPoint) const;
  // Presses made by PlayActions so far (each button down).
  int32_t PressCount() const { return pressCount_; }
  // Whether the desktop shows nothing live where the game is: the last snapshot of the game window
  // could not be taken (with no game window: a small copy of the screen fails), or the game window
  // shows one flat colour all over under no other program's window (a lock screen, a display that
  // sleeps; a window over a whole monitor that is untitled or that the window queries do not
  // list counts as the lock screen it is).
  bool DesktopAbsent() const;

  // The main dialog's own window, which is never the game window.
  void SetDialogWindow(WindowHandle dialog) { dialogWindow_ = dialog; }
  // The pause unit between the actions of one list: playSpeed x 301 ms (1..10).
  void SetPlaySpeed(int32_t playSpeed) { playSpeed_ = playSpeed; }

  const Bitmap& ControlPicture(int32_t position) const { return controlPictures_[position]; }
  const Bitmap& BoardPicture() const { return boardPicture_; }
  const InclusiveRect& BoardPictureRect() const { return boardPictureRect_; }
  const BoardText& PreviousText() const { return previousText_; }

  WindowHandle window = kNoWindow;
  TextRecog recog;
  int32_t originX = 0;
  int32_t originY = 0;
  InclusiveRect regions[kRegionCount] = {};

 private:
  // Browser adjustments of a locate: the zoom reset, else a step of the zoom fit, else the
  // renderer resize.
  void AdjustBrowser();
  bool ResetZoom();
  bool FitZoom();
  // Notes in the locate state whether the browser's display has a scale it cannot cancel.
  void CheckDisplayScale();
  void ResizeRenderer();
  // Moves the game window so that its page area `page` lies on the work area, when it does not.
  void KeepPageOnScreen(const Rect& windowRect, const Rect& page, const Rect& workArea);
  void RecordRenderer();
  InclusiveRect SearchArea() const;
  // Whether the site overlay's CONTINUE or game button shows in its region now (regions placed).
  bool SiteOverlayShown() const;

  char ReadDealControl();
  char ReadControl3();
  char ReadControl4();
  char ReadControl5();
  char ReadContinue();
  char ReadGameButton();

  // False when the action was abandoned because the page was not under a point right before a
  // press.
  bool PerformAction(int32_t code);
  bool PerformMove();
  bool Click(const InclusiveRect& rect);

  WindowHandle dialogWindow_ = kNoWindow;
  int32_t playSpeed_ = 2;
  int32_t pressCount_ = 0;
  BoardText previousText_ = EmptyBoardText();
  Bitmap controlPictures_[kRegionCount];
  Bitmap boardPicture_;
  InclusiveRect boardPictureRect_;
};

}  // namespace morvane
