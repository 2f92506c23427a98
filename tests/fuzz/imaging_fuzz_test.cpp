// Seeded random driver of the imaging fuzz case. By default it runs a fixed number of cases from a
// fixed seed, so that it is repeatable and quick; MORVANE_FUZZ_SECONDS=<n> runs cases for n seconds
// instead and MORVANE_FUZZ_SEED=<n> picks another seed. A failure names the seed and case, and
// writes the case's bytes to imaging-fuzz-failure.bin for the libFuzzer target to replay.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "imaging_fuzz_case.h"

namespace morvane::fuzz {
namespace {

constexpr int kDefaultCases = 4000;
constexpr uint64_t kDefaultSeed = 20101;

uint64_t EnvNumber(const char* name, uint64_t fallback) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return fallback;
  return std::strtoull(value, nullptr, 10);
}

std::vector<uint8_t> RandomCase(std::mt19937_64& rng) {
  // Mostly short inputs (small images read from few bytes), sometimes long ones.
  const std::size_t length =
      std::uniform_int_distribution<std::size_t>(0, rng() % 8 == 0 ? 70000 : 600)(rng);
  std::vector<uint8_t> bytes(length);
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(rng());
  return bytes;
}

TEST(ImagingFuzz, RandomCasesKeepEveryProperty) {
  const uint64_t seed = EnvNumber("MORVANE_FUZZ_SEED", kDefaultSeed);
  const uint64_t seconds = EnvNumber("MORVANE_FUZZ_SECONDS", 0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  std::mt19937_64 rng(seed);
  uint64_t cases = 0;
  while (seconds > 0 ? std::chrono::steady_clock::now() < deadline : cases < kDefaultCases) {
    const std::vector<uint8_t> bytes = RandomCase(rng);
    const std::string failure = RunImagingFuzzCase(bytes.data(), bytes.size());
    if (!failure.empty()) {
      std::ofstream("imaging-fuzz-failure.bin", std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()),
                 static_cast<std::streamsize>(bytes.size()));
      FAIL() << "seed " << seed << ", case " << cases << ": " << failure;
    }
    ++cases;
  }
  RecordProperty("cases", std::to_string(cases));
  std::printf("%llu cases from seed %llu\n", static_cast<unsigned long long>(cases),
              static_cast<unsigned long long>(seed));
}

}  // namespace
}  // namespace morvane::fuzz
