// Keys on the simulated desktop, which imitates a Windows desktop: they are numbered by Windows'
// virtual key codes, and the port's keys map onto them.
#pragma once

#include <cstdint>

#include "platform/port.h"

namespace morvane {

using KeyCode = uint16_t;
constexpr KeyCode kKeyControl = 0x11;
constexpr KeyCode kKeyLeftControl = 0xA2;
constexpr KeyCode kKeyRightControl = 0xA3;
constexpr KeyCode kKeyDigit0 = 0x30;
constexpr KeyCode kKeyMinus = 0xBD;  // the main keyboard's '-'
constexpr KeyCode kKeyEquals = 0xBB;
constexpr KeyCode kKeyPadPlus = 0x6B;
constexpr KeyCode kKeyPadMinus = 0x6D;
constexpr KeyCode kKeyPad0 = 0x60;

constexpr KeyCode KeyCodeOf(Key key) {
  switch (key) {
    case Key::kControl:
      return kKeyControl;
    case Key::kDigit0:
      return kKeyDigit0;
    case Key::kMinus:
      return kKeyMinus;
  }
  return 0;
}

}  // namespace morvane
