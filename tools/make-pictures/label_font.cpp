#include "tools/make-pictures/label_font.h"

#include <array>
#include <cstring>

namespace morvane::pictures {

namespace {

struct Letter {
  char ch;
  std::array<const char*, kLabelFontHeight> rows;
};

// clang-format off
constexpr Letter kLetters[] = {
  {'A', {"..###..", ".##.##.", "##...##", "##...##", "##...##", "#######", "##...##", "##...##", "##...##"}},
  {'C', {".#####.", "##...##", "##.....", "##.....", "##.....", "##.....", "##.....", "##...##", ".#####."}},
  {'D', {"######.", "##...##", "##...##", "##...##", "##...##", "##...##", "##...##", "##...##", "######."}},
  {'E', {"#######", "##.....", "##.....", "##.....", "######.", "##.....", "##.....", "##.....", "#######"}},
  {'H', {"##...##", "##...##", "##...##", "##...##", "#######", "##...##", "##...##", "##...##", "##...##"}},
  {'I', {"####", ".##.", ".##.", ".##.", ".##.", ".##.", ".##.", ".##.", "####"}},
  {'L', {"##.....", "##.....", "##.....", "##.....", "##.....", "##.....", "##.....", "##.....", "#######"}},
  {'N', {"##...##", "###..##", "###..##", "##.#.##", "##.#.##", "##..###", "##..###", "##...##", "##...##"}},
  {'O', {".#####.", "##...##", "##...##", "##...##", "##...##", "##...##", "##...##", "##...##", ".#####."}},
  {'P', {"######.", "##...##", "##...##", "##...##", "######.", "##.....", "##.....", "##.....", "##....."}},
  {'S', {".#####.", "##...##", "##.....", "##.....", ".#####.", ".....##", ".....##", "##...##", ".#####."}},
  {'T', {"######", "..##..", "..##..", "..##..", "..##..", "..##..", "..##..", "..##..", "..##.."}},
  {'U', {"##...##", "##...##", "##...##", "##...##", "##...##", "##...##", "##...##", "##...##", ".#####."}},
  {'W', {"##...##", "##...##", "##...##", "##...##", "##.#.##", "##.#.##", "#######", "###.###", "##...##"}},
  {'X', {"##...##", "##...##", ".##.##.", "..###..", "..###..", "..###..", ".##.##.", "##...##", "##...##"}},
  {'Y', {"##..##", "##..##", "##..##", ".####.", "..##..", "..##..", "..##..", "..##..", "..##.."}},
};
// clang-format on

constexpr int32_t kSpaceWidth = 4;

const Letter* Find(char c) {
  for (const Letter& letter : kLetters) {
    if (letter.ch == c) return &letter;
  }
  return nullptr;
}

int32_t Advance(char c) {
  const Letter* letter = Find(c);
  return letter == nullptr ? kSpaceWidth : static_cast<int32_t>(std::strlen(letter->rows[0]));
}

}  // namespace

int32_t LabelWidth(std::string_view text) {
  int32_t width = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    width += Advance(text[i]) + (i + 1 < text.size() ? 1 : 0);
  }
  return width;
}

void DrawLabel(practice::Framebuffer& fb, int32_t x, int32_t y, std::string_view text,
               Color color) {
  for (char c : text) {
    if (const Letter* letter = Find(c)) {
      for (int32_t row = 0; row < kLabelFontHeight; ++row) {
        const char* line = letter->rows[static_cast<std::size_t>(row)];
        for (int32_t col = 0; line[col] != '\0'; ++col) {
          if (line[col] == '#') fb.Set(x + col, y + row, color);
        }
      }
    }
    x += Advance(c) + 1;
  }
}

}  // namespace morvane::pictures
