// morvane-solve end to end: the built program run on small inputs, its output and exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/common/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

struct RunResult {
  int status = -1;
  std::string out;
  std::string err;
};

class MorvaneSolveTest : public ::testing::Test {
 protected:
  fs::path Write(const std::string& name, const std::string& text) {
    const fs::path path = dir_ / name;
    std::ofstream(path) << text;
    return path;
  }

  static std::string Read(const fs::path& path) {
    return morvane::testing_support::ReadBytes(path);
  }

  // Runs the program with `args` (already quoted), standard input from `input`.
  RunResult Run(const std::string& args, const std::string& input = "") {
    const fs::path in = Write("stdin.txt", input);
    const fs::path out = dir_ / "stdout.txt";
    const fs::path err = dir_ / "stderr.txt";
    const std::string command = std::string("'") + MORVANE_SOLVE_PATH + "' " + args + " <'" +
                                in.string() + "' >'" + out.string() + "' 2>'" + err.string() + "'";
    const int raw = std::system(command.c_str());
    RunResult result;
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = Read(out);
    result.err = Read(err);
    return result;
  }

  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
  }

  morvane::testing_support::ScratchFolder scratch_;
  const fs::path dir_ = scratch_.Path();
};

// Boards with known best paths, and a bad line among them.
const char* const kInput =
    "# worked boards\n"
    "5H | 9H | 2S | KC\n"
    "\n"
    "KH 2H | 3H | 4S 5S |\n"
    "5H AS* |  | 2C | KD ; deal\n"
    "   \n"
    "5H AS* |  | 2C | KD ; bonus=0\n"
    "5H | 9H | 2S | 1C\n"
    "AS | AH | AD | 5C AC ; deal\n"
    "AS | AH | AD | 5C AC\n";

const std::vector<std::string> kExpected = {
    "path=(0) score=3 bonus=0 move=\"discard 5H from pile 0\"",
    "path=(0,1,1,2,2) score=2 bonus=0 move=\"discard 2H from pile 0\"",
    "path=(1,0) score=1 bonus=1 move=\"move AS* from pile 0 to empty pile 1\"",
    "path=(1,0,4,0) score=2 bonus=0 move=\"move AS* from pile 0 to empty pile 1\"",
    "path=() score=1000 bonus=0 move=\"deal\"",
    "path=() score=1000 bonus=0 move=\"none\"",
};

void ExpectAnswers(const std::vector<std::string>& lines) {
  ASSERT_EQ(lines.size(), kExpected.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].rfind(kExpected[i] + " visited=", 0), 0u) << lines[i];
    EXPECT_NE(lines[i].find(" ms="), std::string::npos) << lines[i];
  }
}

TEST_F(MorvaneSolveTest, AnswersEveryGoodLineAndReportsTheBadOne) {
  for (const char* search : {"", "--literal"}) {
    const RunResult stdinRun = Run(search, kInput);
    EXPECT_EQ(stdinRun.status, 1) << search;
    ExpectAnswers(Lines(stdinRun.out));
    EXPECT_NE(stdinRun.err.find("<stdin>:8:"), std::string::npos) << stdinRun.err;
    EXPECT_NE(stdinRun.err.find("bad rank"), std::string::npos) << stdinRun.err;
    EXPECT_EQ(Lines(stdinRun.err).size(), 1u) << stdinRun.err;
  }
}

TEST_F(MorvaneSolveTest, ReadsNamedFilesInTurn) {
  const fs::path good = Write("good.txt", "5H | 9H | 2S | KC\n");
  const fs::path bad = Write("bad.txt", "# one bad line\n5H | 9H\n4S | 5S | | \n");
  const RunResult run = Run("'" + good.string() + "' '" + bad.string() + "'");
  EXPECT_EQ(run.status, 1);
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 2u) << run.out;
  EXPECT_EQ(lines[0].rfind("path=(0) score=3 bonus=0", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1].rfind("path=(0) score=1 bonus=0", 0), 0u) << lines[1];
  EXPECT_NE(run.err.find(bad.string() + ":2: expected 4 piles"), std::string::npos) << run.err;
}

TEST_F(MorvaneSolveTest, CleanInputExitsWithZero) {
  const RunResult run = Run("-", "5H | 9H | 2S | KC\r\n# comment\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Lines(run.out).size(), 1u);
  EXPECT_TRUE(run.err.empty()) << run.err;
}

TEST_F(MorvaneSolveTest, UsageAndFileErrors) {
  const RunResult help = Run("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("usage: morvane-solve"), std::string::npos);

  const RunResult unknown = Run("--fast", "5H | 9H | 2S | KC\n");
  EXPECT_EQ(unknown.status, 2);
  EXPECT_TRUE(unknown.out.empty());
  EXPECT_NE(unknown.err.find("unknown option '--fast'"), std::string::npos) << unknown.err;

  const RunResult missing = Run("'" + (dir_ / "absent.txt").string() + "'");
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("absent.txt: cannot open"), std::string::npos) << missing.err;
}

}  // namespace
