// The card ranks of the built-in glyph table (set 2010), cut from the practice game's own cards
// through the same steps the rank reader takes: the rank box of a rendered card reduced to its ink
// (black or red, tolerance 65) on white, the first glyph found between blank columns, trimmed to
// its inked rows with the box's last row left out, and encoded as run lengths.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "imaging/bitmap.h"
#include "imaging/glyph_runs.h"
#include "imaging/glyph_table_writer.h"
#include "platform/geometry.h"

namespace morvane::pictures {

// The table order of the set's references; the k-th reference of a rank is the rank's drawing k,
// so each of the practice game's 26 drawings appears once (the ten's as the "1" it starts with).
constexpr std::string_view kRankTableOrder = "Q3J2A7K694T52KQ9QJT5783A47";
constexpr int32_t kRankThreshold = 65;
constexpr int32_t kRankInkTolerance = 65;

// The first glyph of `box` (in the image's coordinates) as the reader cuts it, with
// `ink` on white; nullopt when the box holds no complete glyph.
std::optional<GlyphRuns> CutFirstGlyph(const Bitmap& image, const InclusiveRect& box, Color ink);

// The whole set; nullopt (with `error` set) when a drawing cannot be cut from its card.
std::optional<GlyphSetSource> MakeRankGlyphSet(std::string& error);

}  // namespace morvane::pictures
