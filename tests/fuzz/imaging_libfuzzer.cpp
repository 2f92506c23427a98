// libFuzzer entry point of the imaging fuzz case (built with MORVANE_FUZZ=ON and clang).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "imaging_fuzz_case.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string failure = morvane::fuzz::RunImagingFuzzCase(data, size);
  if (!failure.empty()) {
    std::fprintf(stderr, "imaging property broken: %s\n", failure.c_str());
    std::abort();
  }
  return 0;
}
