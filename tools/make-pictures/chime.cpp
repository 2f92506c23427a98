#include "tools/make-pictures/chime.h"

#include <algorithm>

namespace morvane::pictures {

namespace {

constexpr int kFractionBits = 30;
constexpr int64_t kOne = int64_t{1} << kFractionBits;

// sin(2 pi phase / 2^32) in units of 2^-30, from an odd polynomial of the quarter wave
// (its error stays below 4e-6 of full scale).
int64_t Sine(uint32_t phase) {
  const uint32_t quadrant = phase >> 30;
  const int64_t fraction = phase & (kOne - 1);
  const int64_t z = (quadrant & 1) != 0 ? kOne - fraction : fraction;
  const int64_t z2 = (z * z) >> kFractionBits;
  int64_t r = 172272;                            // (pi/2)^9 / 9!
  r = 5026995 - ((z2 * r) >> kFractionBits);     // (pi/2)^7 / 7!
  r = 85569306 - ((z2 * r) >> kFractionBits);    // (pi/2)^5 / 5!
  r = 693598668 - ((z2 * r) >> kFractionBits);   // (pi/2)^3 / 3!
  r = 1686629713 - ((z2 * r) >> kFractionBits);  // pi/2
  const int64_t value = (z * r) >> kFractionBits;
  return quadrant >= 2 ? -value : value;
}

// One sine partial with its own exponential decay.
struct Partial {
  uint32_t milliHertz;
  int64_t amplitude;  // units of 2^-30 of the note's level
  int64_t decay;      // per-sample factor, units of 2^-30
};

// Decay factors exp(-1 / (tau x 22050)) for tau 0.22 s, 0.09 s and 0.045 s.
constexpr int64_t kSlowDecay = 1073520502;
constexpr int64_t kMediumDecay = 1073200896;
constexpr int64_t kFastDecay = 1072660241;

// A note: the fundamental, its octave and its second octave, each fading faster than the last.
void AddNote(std::vector<int64_t>& mix, uint32_t start, uint32_t milliHertz) {
  const Partial partials[] = {
      {milliHertz, kOne, kSlowDecay},
      {milliHertz * 2, kOne * 30 / 100, kMediumDecay},
      {milliHertz * 4, kOne * 10 / 100, kFastDecay},
  };
  constexpr uint32_t kAttack = 66;  // 3 ms: soft enough not to click
  for (const Partial& p : partials) {
    const uint32_t step =
        static_cast<uint32_t>((uint64_t{p.milliHertz} << 32) / (uint64_t{kChimeSampleRate} * 1000));
    uint32_t phase = 0;
    int64_t level = p.amplitude;
    for (uint32_t i = start; i < mix.size(); ++i) {
      const uint32_t age = i - start;
      int64_t sample = (Sine(phase) * level) >> kFractionBits;
      if (age < kAttack) sample = sample * age / kAttack;
      mix[i] += sample;
      phase += step;
      level = (level * p.decay) >> kFractionBits;
    }
  }
}

}  // namespace

std::vector<int16_t> SynthesiseChime() {
  std::vector<int64_t> mix(kChimeSamples, 0);
  AddNote(mix, 0, 1318510);     // E6
  AddNote(mix, 2426, 1760000);  // A6, 0.11 s later
  // The level at which the loudest moment reaches a little over half of full scale, and a fade
  // over the last 40 ms so that the sound ends in silence.
  constexpr int64_t kGain = 11000;  // full scale 32767 for a mix value of kOne x 3
  constexpr uint32_t kFade = 882;
  std::vector<int16_t> samples(kChimeSamples);
  for (uint32_t i = 0; i < kChimeSamples; ++i) {
    int64_t value = mix[i] * kGain >> kFractionBits;
    const uint32_t left = kChimeSamples - 1 - i;
    if (left < kFade) value = value * left / kFade;
    samples[i] = static_cast<int16_t>(std::clamp<int64_t>(value, -32767, 32767));
  }
  return samples;
}

std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples, uint32_t sampleRate) {
  std::vector<uint8_t> out;
  out.reserve(44 + samples.size() * 2);
  auto put16 = [&](uint32_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
  };
  auto put32 = [&](uint32_t v) {
    put16(v & 0xFFFF);
    put16(v >> 16);
  };
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(t[i]));
  };
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  tag("RIFF");
  put32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  put32(16);
  put16(1);  // PCM
  put16(1);  // mono
  put32(sampleRate);
  put32(sampleRate * 2);  // bytes a second
  put16(2);               // bytes a frame
  put16(16);              // bits a sample
  tag("data");
  put32(dataBytes);
  for (int16_t s : samples) put16(static_cast<uint16_t>(s));
  return out;
}

}  // namespace morvane::pictures
