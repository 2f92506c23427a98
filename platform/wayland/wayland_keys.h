// Keys on a Wayland virtual keyboard: the port's keys as Linux input (evdev) key codes, and
// the keymap the virtual keyboard announces (a US layout on the evdev rules, made by xkbcommon).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/port.h"

namespace morvane::wayland {

// The modifier a key holds down while pressed, by its xkb name ("Shift", "Control", "Mod1").
enum class Modifier { kNone, kShift, kControl, kAlt };

struct EvdevKey {
  uint32_t code = 0;  // KEY_* of linux/input-event-codes.h
  Modifier modifier = Modifier::kNone;
  friend bool operator==(const EvdevKey&, const EvdevKey&) = default;
};

EvdevKey EvdevKeyFor(Key key);

// The keymap text (XKB text format v1) and the modifier masks in it.
struct VirtualKeymap {
  std::string text;
  uint32_t shiftMask = 0;
  uint32_t controlMask = 0;
  uint32_t altMask = 0;
  uint32_t MaskOf(Modifier modifier) const;
};
// Nothing when xkbcommon cannot compile the layout (no xkb data installed).
std::optional<VirtualKeymap> MakeVirtualKeymap();

}  // namespace morvane::wayland
