// The two answers every Morvane program gives before it does anything else: "--help" (or "-h")
// prints the program's usage and "--version" prints its name and the product's version, both on
// standard output, and the program then exits with status 0. Header-only, so that any program of
// the tree (the tools, both front-ends) answers them the same way by including this file:
//
//   if (const auto answered = morvane::AnswerInfoOptions(argc, argv, "morvane-solve", kUsage)) {
//     return *answered;
//   }
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "morvane_version.h"

namespace morvane {

// This build's version, e.g. "3.6.0".
inline constexpr std::string_view kProductVersion = MORVANE_VERSION;
// The main window's caption and the About box's product line.
inline constexpr std::string_view kProductCaption = MORVANE_CAPTION;

enum class InfoRequest { kNone, kHelp, kVersion };

// The first "--help", "-h" or "--version" among the arguments (program name excluded), looking no
// further than a "--" that ends the options.
inline InfoRequest FindInfoRequest(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i] != nullptr ? argv[i] : "";
    if (arg == "--") break;
    if (arg == "--help" || arg == "-h") return InfoRequest::kHelp;
    if (arg == "--version") return InfoRequest::kVersion;
  }
  return InfoRequest::kNone;
}

// "morvane-solve 3.6.0\n"
inline std::string VersionText(std::string_view program) {
  return std::string(program) + " " + std::string(kProductVersion) + "\n";
}

// Prints the answer to an information request; the exit status to end with (0), or nothing when
// the arguments hold no such request. `usage` is printed as it is (end it with a line break).
inline std::optional<int> AnswerInfoOptions(int argc, const char* const* argv,
                                            std::string_view program, std::string_view usage) {
  const InfoRequest request = FindInfoRequest(argc, argv);
  if (request == InfoRequest::kNone) return std::nullopt;
  const std::string text =
      request == InfoRequest::kVersion ? VersionText(program) : std::string(usage);
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
  return 0;
}

inline std::optional<int> AnswerInfoOptions(int argc, char** argv, std::string_view program,
                                            std::string_view usage) {
  return AnswerInfoOptions(argc, const_cast<const char* const*>(argv), program, usage);
}

}  // namespace morvane
