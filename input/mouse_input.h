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

#include "platform/geometry.h"
#include "platform/window_handle.h"

namespace morvane {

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
// put the cursor back where it was. False, with nothing sent, when the window is not alive.
bool ClickInRect(WindowHandle window, const InclusiveRect& rect, int32_t button, bool restoreCursor,
                 uint32_t restoreDelayMs, uint32_t pressDelayMs, uint32_t holdTimeMs);

// ClickInRect, with `doubleClick` pressing a second time 10 ms after the first release.
// A rectangle without positive width (height) is clicked at its left (top) edge.
bool ClickInRectEx(WindowHandle window, const InclusiveRect& rect, int32_t button,
                   bool restoreCursor, bool doubleClick, uint32_t restoreDelayMs,
                   uint32_t pressDelayMs, uint32_t holdTimeMs);

// Presses at (fromX, fromY), moves in `steps` equal steps to (toX, toY) (game-window coordinates)
// and releases there. Button 0 drags with the primary button, any other number with the secondary
// one. False, with nothing sent, when the window is not alive.
bool DragMouse(WindowHandle window, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY,
               int32_t steps, int32_t button, bool restoreCursor, uint32_t stepDelayMs,
               uint32_t restoreDelayMs, uint32_t releaseDelayMs, uint32_t pressDelayMs);

// Whether a game-window point lies on the window: 0..width and 0..height, right and bottom edge
// included. False for a window the platform does not know.
bool IsInsideWindow(WindowHandle window, int32_t x, int32_t y);

}  // namespace morvane
