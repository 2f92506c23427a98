// Writes glyph sets in the glyph table's format, for the tool that generates the built-in table
// (imaging/glyph_table_data.inc) from rendered glyphs.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "imaging/glyph_runs.h"

namespace morvane {

struct GlyphSetSource {
  int32_t id = 0;
  int32_t threshold = 0;
  struct Reference {
    char character = '.';
    GlyphRuns runs;
  };
  std::vector<Reference> references;  // in table order
};

// The table entries of one reference: its rows, each ended by 0, then its character code.
// nullopt when the table cannot hold it: no rows, an empty row, a zero-length run (a row that
// begins with ink; the table reads a 0 as the end of a row), a run of kGlyphSetEnd or more, or a
// control character (codes 1 to 9 stand for digits). Glyph images cut with blank side columns
// always fit.
std::optional<std::vector<int32_t>> EncodeGlyphReference(const GlyphRuns& runs, char character);

// The entries of whole sets, one after another; nullopt when a reference does not fit.
std::optional<std::vector<int32_t>> EncodeGlyphTable(std::span<const GlyphSetSource> sets);

// The text of glyph_table_data.inc for these sets: a comment naming `generator`, then the entries
// as an initialiser list, one table row per line. nullopt when a reference does not fit.
std::optional<std::string> FormatGlyphTableSource(std::span<const GlyphSetSource> sets,
                                                  std::string_view generator);

}  // namespace morvane
