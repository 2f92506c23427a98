// The template search written out literally, one candidate after another in reading order, each
// compared pixel by pixel (rows top down, pixels left to right, channels blue, green, red) until
// its first failing pixel, or for the fuzzy form until its failures exceed the allowance. Slow
// and plain on purpose: it is the reference the production search is held to.
#pragma once

#include <cstdint>

#include "imaging/bitmap.h"
#include "platform/geometry.h"

namespace morvane::testing {

bool LiteralFindTemplate(const Bitmap& image, const Bitmap& templ, Point& out);
bool LiteralFindTemplateFuzzy(const Bitmap& image, const Bitmap& templ, Point& out,
                              int32_t percent);

}  // namespace morvane::testing
