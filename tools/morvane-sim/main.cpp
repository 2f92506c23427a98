// morvane-sim: the assistant's auto-play against the practice game on a simulated desktop,
// headless and in virtual time.
//
//   morvane-sim [--games N] [--seed S] [--save-pictures DIR] [--quiet] [--overlay-every K]
//               [--threads]
//
// A 1280 x 1024 desktop shows a Chromium-like browser with the practice game, its first game dealt
// with seed S, and the main dialog's window beside it. The real main dialog (CPlayerDlg) starts
// with the default settings, watches the game until it is located, and then AutoPlay is pressed:
// its timers run in virtual time (first play tick after 500 ms, then every 602 ms), read the
// screen, ask the engine (polling it every 20 ms while it searches), play its answer, and go from
// the end-of-game screen and the site overlays on into the next game. The dialog's Games and Wins
// counters are checked against the practice game's own counts; after the last game auto-play
// stops at its end-of-game screen.
//
// Output: one line per game ("game 3: won moves=41 virtual=52.3s"), progress every 50 games on
// stderr, and a summary ("games=N wins=W win-rate=xx.x% real=1.23s").
// Exit status: 0 all games played and counted alike; 1 a game got stuck or the counts disagree
// (the reason goes to stderr); 2 invalid command line or pictures folder.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "support/program_info.h"
#include "tools/morvane-sim/sim_options.h"
#include "tools/morvane-sim/sim_run.h"

namespace morvane {
namespace {

int Run(int argc, char** argv) {
  if (const auto answered = AnswerInfoOptions(argc, argv, "morvane-sim", kSimUsage)) {
    return *answered;
  }
  SimOptions options;
  bool help = false;
  std::string error;
  if (!ParseSimOptions(std::vector<std::string>(argv + 1, argv + argc), options, help, error)) {
    std::cerr << "morvane-sim: " << error << "\n" << kSimUsage;
    return 2;
  }
  if (help) {
    std::cout << kSimUsage;
    return 0;
  }
  if (!options.picturesDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(options.picturesDir, ec);
    if (!std::filesystem::is_directory(options.picturesDir, ec)) {
      std::cerr << "morvane-sim: cannot use '" << options.picturesDir
                << "' as the pictures folder\n";
      return 2;
    }
  }

  const auto start = std::chrono::steady_clock::now();
  const SimRunResult result = RunSimulation(options, std::cout, std::cerr);
  const double real =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  const double rate = result.games > 0 ? 100.0 * result.wins / result.games : 0.0;
  char summary[160];
  std::snprintf(summary, sizeof summary, "games=%d wins=%d win-rate=%.1f%% real=%.2fs",
                static_cast<int>(result.games), static_cast<int>(result.wins), rate, real);
  std::cout << summary << std::endl;
  if (!result.ok) {
    std::cerr << "morvane-sim: " << result.failure << "\n";
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace morvane

int main(int argc, char** argv) {
  return morvane::Run(argc, argv);
}
