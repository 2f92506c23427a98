// The options a front-end accepts on its command line, for tests and support: a trace file of the
// status line and the commands, starting auto-play at once, and closing after a number of games.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace morvane {

struct LaunchOptions {
  std::string traceFile;       // --trace FILE: append status changes and commands to FILE
  bool autoPlay = false;       // --autoplay: press AutoPlay once the dialog is up
  int32_t quitAfterGames = 0;  // --games N: close the dialog once the Games counter reaches N
  bool strongPlay = false;     // --strong: play with the strong engine for this run
};

// Parses argv (program name excluded). "--trace FILE" and "--trace=FILE" are both taken, likewise
// for --games, whose N must be a whole number from 1 to 2147483647. Unknown options, a missing or
// bad value: false and `error` set (`out` is then unspecified).
bool ParseLaunchOptions(const std::vector<std::string>& args, LaunchOptions& out,
                        std::string& error);

// One line of usage text for the options above.
const char* LaunchOptionsUsage();

// The whole --help text of the program named `program`: usage, the options, and where the user's
// settings and bug reports are kept.
std::string LaunchHelpText(const std::string& program);

}  // namespace morvane
