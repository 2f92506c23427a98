// morvane-sim as built, run as a user runs it: the output of a few games, the same games for the
// same seed, the pictures it saves, the overlays it passes through, and the command lines it
// refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "imaging/bitmap.h"
#include "imaging/bmp_file.h"
#include "tests/sim/sim_tool_run.h"

namespace morvane {
namespace {

namespace fs = std::filesystem;

const std::regex kGameLine(R"(game (\d+): (won|lost) moves=(\d+) virtual=(\d+\.\d)s)");
const std::regex kSummary(R"(games=(\d+) wins=(\d+) win-rate=(\d+\.\d)% real=(\d+\.\d\d)s)");

// Everything but the real time, which differs from run to run.
std::string WithoutRealTime(const std::string& out) {
  return std::regex_replace(out, std::regex(R"( real=[0-9.]+s)"), "");
}

TEST_F(SimToolTest, PlaysGamesAndPrintsOneLinePerGameAndASummary) {
  const ToolRun run = Run({"--games", "3", "--seed", "1"});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 4u) << run.out;
  int wins = 0;
  for (int i = 0; i < 3; ++i) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(lines[i], m, kGameLine)) << lines[i];
    EXPECT_EQ(std::stoi(m[1]), i + 1);
    if (m[2] == "won") ++wins;
    // A whole game takes dozens of moves, each well over half a virtual second.
    EXPECT_GE(std::stoi(m[3]), 10) << lines[i];
    EXPECT_GT(std::stod(m[4]), 0.6 * std::stoi(m[3])) << lines[i];
  }
  std::smatch m;
  ASSERT_TRUE(std::regex_match(lines[3], m, kSummary)) << lines[3];
  EXPECT_EQ(std::stoi(m[1]), 3);
  EXPECT_EQ(std::stoi(m[2]), wins);
  char rate[16];
  std::snprintf(rate, sizeof rate, "%.1f", 100.0 * wins / 3);
  EXPECT_EQ(m[3], rate);
  EXPECT_EQ(run.err, "");
}

TEST_F(SimToolTest, SameSeedPlaysTheSameGamesAndOtherSeedsOthers) {
  const ToolRun first = Run({"--games", "1", "--seed", "7"});
  const ToolRun again = Run({"--games", "1", "--seed", "7"});
  const ToolRun other = Run({"--games", "1", "--seed", "8"});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  ASSERT_EQ(again.exitCode, 0) << again.err;
  ASSERT_EQ(other.exitCode, 0) << other.err;
  EXPECT_EQ(WithoutRealTime(first.out), WithoutRealTime(again.out));
  EXPECT_NE(WithoutRealTime(first.out), WithoutRealTime(other.out));
}

TEST_F(SimToolTest, PassesThroughEveryKindOfSiteOverlay) {
  // An overlay before every next game, its three buttons in turn.
  const ToolRun run = Run({"--games", "4", "--seed", "3", "--overlay-every", "1", "--quiet"});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_TRUE(std::regex_search(run.out, std::regex("^games=4 wins=")));
}

TEST_F(SimToolTest, QuietPrintsTheSummaryOnly) {
  const ToolRun run = Run({"--games", "1", "--quiet"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 1u) << run.out;
  EXPECT_TRUE(std::regex_match(lines[0], kSummary)) << lines[0];
}

TEST_F(SimToolTest, SavesThePageAndTheBoardDisplayAtEachGameEnd) {
  const fs::path pictures = dir_ / "pictures" / "nested";
  const ToolRun run = Run({"--games", "2", "--quiet", "--save-pictures", pictures.string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(pictures)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  ASSERT_EQ(names, (std::vector<std::string>{"board-00001.bmp", "board-00002.bmp", "game-00001.bmp",
                                             "game-00002.bmp"}));
  // The board display at the end of the game: the skin's panel with the end-of-game control.
  const Bitmap board = LoadBmpFile((pictures / names[0]).string());
  ASSERT_FALSE(board.IsNull());
  EXPECT_EQ(board.Width(), 220);
  EXPECT_EQ(board.Height(), 180);
  std::set<Color> boardColours;
  for (int32_t y = 0; y < board.Height(); y += 3) {
    for (int32_t x = 0; x < board.Width(); x += 3) boardColours.insert(board.GetPixel(x, y));
  }
  EXPECT_GT(boardColours.size(), 10u) << "a picture, not a plain surface";
  const Bitmap first = LoadBmpFile((pictures / names[2]).string());
  const Bitmap second = LoadBmpFile((pictures / names[3]).string());
  ASSERT_FALSE(first.IsNull());
  EXPECT_EQ(first.Width(), 848);
  EXPECT_EQ(first.Height(), 600);
  // Two different games ended: the pictures differ somewhere.
  bool differ = false;
  for (int32_t y = 0; y < first.Height() && !differ; ++y) {
    for (int32_t x = 0; x < first.Width() && !differ; ++x) {
      differ = first.GetPixel(x, y) != second.GetPixel(x, y);
    }
  }
  EXPECT_TRUE(differ);
}

TEST_F(SimToolTest, RefusesAnInvalidCommandLine) {
  const std::vector<std::vector<std::string>> cases = {
      {"--games", "0"},
      {"--games", "-3"},
      {"--games", "ten"},
      {"--games", "5x"},
      {"--games"},
      {"--seed", "-1"},
      {"--overlay-every", ""},
      {"--frobnicate"},
      {"--save-pictures", ""},
      {"3"},
  };
  for (const auto& args : cases) {
    std::string shown;
    for (const std::string& arg : args) shown += "[" + arg + "]";
    const ToolRun run = Run(args);
    EXPECT_EQ(run.exitCode, 2) << shown;
    EXPECT_EQ(run.out, "") << shown;
    EXPECT_NE(run.err.find("morvane-sim: "), std::string::npos) << shown << run.err;
    EXPECT_NE(run.err.find("usage:"), std::string::npos) << shown;
  }
}

TEST_F(SimToolTest, RefusesAPicturesFolderItCannotMake) {
  const fs::path file = dir_ / "a-file";
  std::ofstream(file) << "x";
  const ToolRun run = Run({"--games", "1", "--save-pictures", (file / "sub").string()});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("pictures folder"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace morvane
