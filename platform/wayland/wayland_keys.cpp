#include "platform/wayland/wayland_keys.h"

#include <linux/input-event-codes.h>
#include <xkbcommon/xkbcommon.h>

#include <memory>

namespace morvane::wayland {

EvdevKey EvdevKeyFor(Key key) {
  switch (key) {
    case Key::kControl:
      return {KEY_LEFTCTRL, Modifier::kControl};
    case Key::kDigit0:
      return {KEY_0};
    case Key::kMinus:
      return {KEY_MINUS};
  }
  return {};
}

uint32_t VirtualKeymap::MaskOf(Modifier modifier) const {
  switch (modifier) {
    case Modifier::kShift:
      return shiftMask;
    case Modifier::kControl:
      return controlMask;
    case Modifier::kAlt:
      return altMask;
    case Modifier::kNone:
      break;
  }
  return 0;
}

std::optional<VirtualKeymap> MakeVirtualKeymap() {
  const std::unique_ptr<xkb_context, decltype(&xkb_context_unref)> context(
      xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES), &xkb_context_unref);
  if (!context) return std::nullopt;
  const xkb_rule_names names{"evdev", "pc105", "us", "", ""};
  const std::unique_ptr<xkb_keymap, decltype(&xkb_keymap_unref)> keymap(
      xkb_keymap_new_from_names(context.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS),
      &xkb_keymap_unref);
  if (!keymap) return std::nullopt;
  char* text = xkb_keymap_get_as_string(keymap.get(), XKB_KEYMAP_FORMAT_TEXT_V1);
  if (text == nullptr) return std::nullopt;
  VirtualKeymap result;
  result.text = text;
  std::free(text);
  auto maskOf = [&](const char* name) -> uint32_t {
    const xkb_mod_index_t index = xkb_keymap_mod_get_index(keymap.get(), name);
    return index == XKB_MOD_INVALID ? 0 : (1u << index);
  };
  result.shiftMask = maskOf(XKB_MOD_NAME_SHIFT);
  result.controlMask = maskOf(XKB_MOD_NAME_CTRL);
  result.altMask = maskOf(XKB_MOD_NAME_ALT);
  return result;
}

}  // namespace morvane::wayland
