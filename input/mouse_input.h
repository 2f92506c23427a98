// Mouse primitives for playing moves with the real pointer: clicks at a random point of a
// rectangle, drags along a straight path in steps, absolute cursor moves, and the test of the
// user's own mouse button. Points given to them are game-window coordinates, relative to the
// top-left corner of the window's outer rectangle; they are turned into screen pixels at the
// moment of each action, so a window that moved since it was read is still hit.
//
// Button numbers: 0 = primary, 1 = secondary, 2 = middle. When the user has swapped the mouse
// buttons, 0 and 1 are exchanged before any event is made, so 0 always gives the primary click.
//
// All of them run on the dialog's thread. Their sleeps block it without handling messages; the
// jitter of points and hold times comes from GlobalInputRandom().
#pragma once

#include <cstdint>
#include <functional>

#include "platform/geometry.h"
#include "platform/port.h"
#include "platform/window_handle.h"

namespace morvane {

// Asked right before each press and each release with the screen point the button event would
// land on: true when the point belongs to what the input is meant for (the game's page), false
// when something else lies there now (a window that popped up over it).
using PointCheck = std::function<bool(Point screenPoint)>;

// How long a release waits for its point, or the press point, to be the target's again.
constexpr uint32_t kReleaseWaitMs = 300;

// Releases `button` (physical) where `onTarget` allows: at the pointer when it is the target's;
// else back at `pressPoint`; else, after waiting up to kReleaseWaitMs for either, at the free point
// of `window` (screen grid of 16 x 16 points over its rectangle) nearest to `pressPoint`; and only
// when no point of the window is the target's, at `pressPoint`, where the window that took the
// press still holds the pointer until the release on the desktops Morvane runs on. Without a
// check, at the pointer.
void ReleaseOnTarget(WindowHandle window, MouseButton button, Point pressPoint,
                     const PointCheck& onTarget);

// 0 and 1 exchanged when the user has swapped the mouse buttons; every other number unchanged.
int32_t ExchangeSwappedButtons(int32_t button);

// Whether the user holds the primary button (secondary: the secondary button) down right now.
bool IsMouseButtonDown(bool secondary);

// Puts the cursor on a screen pixel with an injected move.
void MoveCursorTo(int32_t x, int32_t y);
// Puts the cursor on a screen pixel directly, without injected input.
void PlaceCursorAt(int32_t x, int32_t y);

// Game-window coordinates to screen coordinates: adds the window rectangle's top-left corner.
// A window the platform does not know leaves `point` as it is.
void WindowPointToScreen(WindowHandle window, Point& point);

// Clicks once at a random point of `rect` (game-window coordinates): left..right-1 and
// top..bottom-1, so never on the right or bottom edge. Order: move, sleep `pressDelayMs`, button
// down, sleep `holdTimeMs` + 0..7, button up; with `restoreCursor`, then sleep `restoreDelayMs` and
// put the cursor back where it was. False, with nothing sent, when the window is not alive; with
// `onTarget`, also false, after the move alone, when the point is not the target's right before
// the press, and the release goes through ReleaseOnTarget.
bool ClickInRect(WindowHandle window, const InclusiveRect& rect, int32_t button, bool restoreCursor,
                 uint32_t restoreDelayMs, uint32_t pressDelayMs, uint32_t holdTimeMs,
                 const PointCheck& onTarget = {});

// ClickInRect, with `doubleClick` pressing a second time 10 ms after the first release.
// A rectangle without positive width (height) is clicked at its left (top) edge.
bool ClickInRectEx(WindowHandle window, const InclusiveRect& rect, int32_t button,
                   bool restoreCursor, bool doubleClick, uint32_t restoreDelayMs,
                   uint32_t pressDelayMs, uint32_t holdTimeMs, const PointCheck& onTarget = {});

// Presses at (fromX, fromY), moves in `steps` equal steps to (toX, toY) (game-window coordinates)
// and releases there. Button 0 drags with the primary button, any other number with the secondary
// one. False, with nothing sent, when the window is not alive; with `onTarget`, also false (after
// the move to the start alone) when the start is not the target's right before the press, and the
// release goes through ReleaseOnTarget.
bool DragMouse(WindowHandle window, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY,
               int32_t steps, int32_t button, bool restoreCursor, uint32_t stepDelayMs,
               uint32_t restoreDelayMs, uint32_t releaseDelayMs, uint32_t pressDelayMs,
               const PointCheck& onTarget = {});

// Whether a game-window point lies on the window: 0..width and 0..height, right and bottom edge
// included. False for a window the platform does not know.
bool IsInsideWindow(WindowHandle window, int32_t x, int32_t y);

}  // namespace morvane
