// The window side of the main dialog's four bitmap buttons. The buttons are owner-drawn push
// buttons; a subclass procedure gives them the hot tracking of CBitmapBtn (the pointer's arrival
// takes the mouse capture, its departure to another window lets it go), a hand cursor, and no
// background erasing. Drawing happens in the dialog's WM_DRAWITEM through DrawBitmapButton.
#pragma once

#include "gui/win32/win32_api.h"
#include "ui/bitmap_button.h"
#include "ui/skin_dialog.h"

namespace morvane {

// Subclasses `button`, whose state is `logic`; the default button starts hot. `logic` must
// outlive the window.
void AttachBitmapButton(HWND button, CBitmapBtn& logic, bool isDefaultButton);

// The button shows a new picture set: it drops the mouse capture it holds and repaints.
void RefreshBitmapButton(HWND button);

// WM_DRAWITEM for one of the skinned dialog's buttons: its current picture, pressed while
// selected, disabled as the dialog remembers it. False when the item is not one of them.
bool DrawBitmapButton(const CSkinDialog& dialog, const DRAWITEMSTRUCT& item);

}  // namespace morvane
