// One fuzz case of the imaging layer: builds images, templates, rectangles, tolerances and glyph
// tables from a byte string and runs the image container, the pixel primitives, template matching
// and rank reading on them, checking what must hold for any input. Shared by the seeded random
// driver (a unit test) and the libFuzzer entry point.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace morvane::fuzz {

// Empty when every checked property held; otherwise a description of the first one broken.
// Crashes and undefined behaviour are left to the sanitizers.
std::string RunImagingFuzzCase(const uint8_t* data, std::size_t size);

}  // namespace morvane::fuzz
