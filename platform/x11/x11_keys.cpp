#include "platform/x11/x11_keys.h"

#include <X11/keysym.h>

namespace morvane::x11 {

KeySym KeysymForKey(Key key) {
  switch (key) {
    case Key::kControl:
      return XK_Control_L;
    case Key::kDigit0:
      return XK_0;
    case Key::kMinus:
      return XK_minus;
  }
  return NoSymbol;
}

}  // namespace morvane::x11
