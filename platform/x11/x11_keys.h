// The port's keys as X keysyms.
#pragma once

#include <X11/X.h>

#include "platform/port.h"

namespace morvane::x11 {

// The keysym of a key: the left Control key, and the main keyboard's '0' and '-'.
KeySym KeysymForKey(Key key);

}  // namespace morvane::x11
