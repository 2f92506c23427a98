#include "platform/x11/x11_keys.h"

#include <X11/keysym.h>

namespace morvane::x11 {
namespace {

struct KeyPair {
  KeyCode key;
  KeySym keysym;
};

constexpr KeyPair kNamedKeys[] = {
    {0x08, XK_BackSpace}, {0x09, XK_Tab},         {0x0D, XK_Return},  {0x10, XK_Shift_L},
    {0x11, XK_Control_L}, {0x12, XK_Alt_L},       {0x1B, XK_Escape},  {0x20, XK_space},
    {0x21, XK_Prior},     {0x22, XK_Next},        {0x23, XK_End},     {0x24, XK_Home},
    {0x25, XK_Left},      {0x26, XK_Up},          {0x27, XK_Right},   {0x28, XK_Down},
    {0x2E, XK_Delete},    {0x6A, XK_KP_Multiply}, {0x6B, XK_KP_Add},  {0x6D, XK_KP_Subtract},
    {0x6F, XK_KP_Divide}, {0xA0, XK_Shift_L},     {0xA1, XK_Shift_R}, {0xA2, XK_Control_L},
    {0xA3, XK_Control_R}, {0xBB, XK_equal},       {0xBC, XK_comma},   {0xBD, XK_minus},
    {0xBE, XK_period},
};

}  // namespace

KeySym KeysymForKey(KeyCode key) {
  if (key >= 0x30 && key <= 0x39) return XK_0 + (key - 0x30);
  if (key >= 0x41 && key <= 0x5A) return XK_a + (key - 0x41);
  if (key >= 0x60 && key <= 0x69) return XK_KP_0 + (key - 0x60);
  if (key >= 0x70 && key <= 0x7B) return XK_F1 + (key - 0x70);
  for (const KeyPair& pair : kNamedKeys) {
    if (pair.key == key) return pair.keysym;
  }
  return NoSymbol;
}

}  // namespace morvane::x11
