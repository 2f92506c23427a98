#include "input/input_random.h"

namespace morvane {

int32_t InputRandom::Next() {
  state = state * 214013u + 2531011u;  // unsigned: wraps modulo 2^32
  return static_cast<int32_t>((state >> 16) & 0x7FFFu);
}

int32_t InputRandom::NextBelow(int32_t n) {
  return Next() % n;  // Next() is never negative, so neither is the remainder
}

InputRandom& GlobalInputRandom() {
  static InputRandom generator;
  return generator;
}

}  // namespace morvane
