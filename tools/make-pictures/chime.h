// The start-up sound "Tamsel.wav": a short two-note chime synthesised by our own code, with integer
// arithmetic only, so that every build writes the same bytes.
#pragma once

#include <cstdint>
#include <vector>

namespace morvane::pictures {

constexpr uint32_t kChimeSampleRate = 22050;
constexpr uint32_t kChimeSamples = 12128;  // 0.55 seconds

// The samples, 16-bit signed, mono.
std::vector<int16_t> SynthesiseChime();
// The samples as a canonical PCM .wav file: mono, 16 bits, kChimeSampleRate samples a second.
std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples, uint32_t sampleRate);

}  // namespace morvane::pictures
