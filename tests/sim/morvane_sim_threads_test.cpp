// morvane-sim with the engine's search on its own worker thread, as the product runs it: the
// hand-over between the worker and the play loop over whole games (run under ThreadSanitizer too).
#include <gtest/gtest.h>

#include <regex>

#include "tests/sim/sim_tool_run.h"

namespace morvane {
namespace {

TEST_F(SimToolTest, PlaysOnTheEnginesWorkerThread) {
  const ToolRun run = Run({"--games", "1", "--seed", "5", "--threads"});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 2u) << run.out;
  EXPECT_TRUE(std::regex_match(lines[0], std::regex(R"(game 1: (won|lost) moves=\d+ virtual=.*)")));
  EXPECT_TRUE(std::regex_match(lines[1], std::regex(R"(games=1 wins=\d win-rate=.*)")));
}

}  // namespace
}  // namespace morvane
