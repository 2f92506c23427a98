// The port names keys by their Windows virtual key codes; X names them by keysyms.
#pragma once

#include <X11/X.h>

#include "platform/port.h"

namespace morvane::x11 {

// The keysym of a virtual key code; NoSymbol for a code the backend does not map. Letters map to
// their lower-case keysyms, the main keyboard's '=' and '-' keys (VK_OEM_PLUS, VK_OEM_MINUS) to
// equal and minus.
KeySym KeysymForKey(KeyCode key);

}  // namespace morvane::x11
