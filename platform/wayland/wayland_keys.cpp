#include "platform/wayland/wayland_keys.h"

#include <linux/input-event-codes.h>
#include <xkbcommon/xkbcommon.h>

#include <memory>

namespace morvane::wayland {
namespace {

struct KeyPair {
  KeyCode key;
  uint32_t code;
};

constexpr uint32_t kLetters[26] = {
    KEY_A, KEY_B, KEY_C, KEY_D, KEY_E, KEY_F, KEY_G, KEY_H, KEY_I, KEY_J, KEY_K, KEY_L, KEY_M,
    KEY_N, KEY_O, KEY_P, KEY_Q, KEY_R, KEY_S, KEY_T, KEY_U, KEY_V, KEY_W, KEY_X, KEY_Y, KEY_Z,
};
constexpr uint32_t kDigits[10] = {KEY_0, KEY_1, KEY_2, KEY_3, KEY_4,
                                  KEY_5, KEY_6, KEY_7, KEY_8, KEY_9};
constexpr uint32_t kKeypadDigits[10] = {KEY_KP0, KEY_KP1, KEY_KP2, KEY_KP3, KEY_KP4,
                                        KEY_KP5, KEY_KP6, KEY_KP7, KEY_KP8, KEY_KP9};
constexpr uint32_t kFunctionKeys[12] = {KEY_F1, KEY_F2, KEY_F3, KEY_F4,  KEY_F5,  KEY_F6,
                                        KEY_F7, KEY_F8, KEY_F9, KEY_F10, KEY_F11, KEY_F12};

constexpr KeyPair kNamedKeys[] = {
    {0x08, KEY_BACKSPACE}, {0x09, KEY_TAB},     {0x0D, KEY_ENTER},      {0x1B, KEY_ESC},
    {0x20, KEY_SPACE},     {0x21, KEY_PAGEUP},  {0x22, KEY_PAGEDOWN},   {0x23, KEY_END},
    {0x24, KEY_HOME},      {0x25, KEY_LEFT},    {0x26, KEY_UP},         {0x27, KEY_RIGHT},
    {0x28, KEY_DOWN},      {0x2E, KEY_DELETE},  {0x6A, KEY_KPASTERISK}, {0x6B, KEY_KPPLUS},
    {0x6D, KEY_KPMINUS},   {0x6F, KEY_KPSLASH}, {0xBB, KEY_EQUAL},      {0xBC, KEY_COMMA},
    {0xBD, KEY_MINUS},     {0xBE, KEY_DOT},
};

struct ModifierKey {
  KeyCode key;
  uint32_t code;
  Modifier modifier;
};
constexpr ModifierKey kModifierKeys[] = {
    {0x10, KEY_LEFTSHIFT, Modifier::kShift},  {0xA0, KEY_LEFTSHIFT, Modifier::kShift},
    {0xA1, KEY_RIGHTSHIFT, Modifier::kShift}, {0x11, KEY_LEFTCTRL, Modifier::kControl},
    {0xA2, KEY_LEFTCTRL, Modifier::kControl}, {0xA3, KEY_RIGHTCTRL, Modifier::kControl},
    {0x12, KEY_LEFTALT, Modifier::kAlt},
};

}  // namespace

std::optional<EvdevKey> EvdevKeyFor(KeyCode key) {
  if (key >= 0x30 && key <= 0x39) return EvdevKey{kDigits[key - 0x30]};
  if (key >= 0x41 && key <= 0x5A) return EvdevKey{kLetters[key - 0x41]};
  if (key >= 0x60 && key <= 0x69) return EvdevKey{kKeypadDigits[key - 0x60]};
  if (key >= 0x70 && key <= 0x7B) return EvdevKey{kFunctionKeys[key - 0x70]};
  for (const ModifierKey& m : kModifierKeys) {
    if (m.key == key) return EvdevKey{m.code, m.modifier};
  }
  for (const KeyPair& pair : kNamedKeys) {
    if (pair.key == key) return EvdevKey{pair.code};
  }
  return std::nullopt;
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
