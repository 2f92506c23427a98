#include "imaging/glyph_table.h"

namespace morvane {

namespace {

constexpr int32_t kZeroCode = -9999;

constexpr int32_t kBuiltInGlyphTable[] = {
#include "imaging/glyph_table_data.inc"
};

}  // namespace

char GlyphCodeToChar(int32_t code) {
  if (code == kZeroCode) return '0';
  if (code >= -9 && code <= -1) return static_cast<char>('0' - code);
  if (code < 0 && code >= -255) return static_cast<char>(static_cast<unsigned char>(-code));
  return '.';
}

int32_t CharToGlyphCode(char c) {
  if (c == '0') return kZeroCode;
  if (c >= '1' && c <= '9') return -(c - '0');
  return -static_cast<int32_t>(static_cast<unsigned char>(c));
}

std::optional<GlyphSet> FindGlyphSet(std::span<const int32_t> table, int32_t setId) {
  std::size_t pos = 0;
  while (pos + 3 <= table.size()) {
    GlyphSet set;
    set.id = table[pos];
    set.threshold = table[pos + 1];
    std::size_t p = pos + 3;
    bool complete = false;
    while (p < table.size()) {
      if (table[p] == kGlyphSetEnd) {
        complete = true;
        ++p;
        break;
      }
      const std::size_t start = p;
      while (p < table.size() && table[p] >= 0) ++p;
      if (p == table.size()) break;  // a reference without its code: the table is cut short
      set.references.push_back({table.subspan(start, p - start), GlyphCodeToChar(table[p])});
      ++p;
    }
    if (set.id == setId) return set;
    if (!complete) break;
    pos = p;
  }
  return std::nullopt;
}

std::span<const int32_t> BuiltInGlyphTable() {
  return kBuiltInGlyphTable;
}

}  // namespace morvane
