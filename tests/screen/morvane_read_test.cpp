// morvane-read against practice-render: a page saved by the practice game is read back by the
// screen reader with the same board text and the same piles that the practice game says a perfect
// reader must read.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include <sys/wait.h>

namespace {

struct CommandRun {
  int status = -1;
  std::string out;
};

CommandRun RunCommand(const std::string& command) {
  CommandRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// "key=value" lines by key.
std::map<std::string, std::string> Lines(const std::string& out) {
  std::map<std::string, std::string> lines;
  std::size_t start = 0;
  while (start < out.size()) {
    std::size_t end = out.find('\n', start);
    if (end == std::string::npos) end = out.size();
    const std::string line = out.substr(start, end - start);
    const std::size_t eq = line.find('=');
    if (eq != std::string::npos) lines[line.substr(0, eq)] = line.substr(eq + 1);
    start = end + 1;
  }
  return lines;
}

CommandRun Render(const std::string& args, const std::string& picture) {
  return RunCommand(std::string("'") + PRACTICE_RENDER_PATH + "' " + args + " --truth --out '" +
                    picture + "'");
}

TEST(MorvaneReadTest, ReadsWhatPracticeRenderSaved) {
  const std::string before = ::testing::TempDir() + "morvane_read_before.bmp";
  const std::string picture = ::testing::TempDir() + "morvane_read_page.bmp";
  // The site overlay hides the home icon: it is read after a picture of the game.
  const struct {
    const char* before;
    const char* args;
    const char* screen;
  } cases[] = {
      {nullptr, "--seed 1", "4"},
      {nullptr, "--seed 2 --moves 12", "4"},
      {nullptr, "--seed 3 --moves 40", "4"},
      {nullptr, "--seed 4 --moves 400", "4"},
      {nullptr, "--seed 5 --screen end", "1"},
      {nullptr, "--seed 6 --screen lobby", "8"},
      {"--seed 7", "--seed 7 --screen overlay --overlay continue", "9"},
      {"--seed 8", "--seed 8 --screen overlay --overlay back-to-game", "9"},
      {"--seed 9", "--seed 9 --screen overlay --overlay continue-game", "9"},
  };
  for (const auto& c : cases) {
    std::string files = "'" + picture + "'";
    if (c.before != nullptr) {
      ASSERT_EQ(Render(c.before, before).status, 0) << c.before;
      files = "'" + before + "' " + files;
    }
    const CommandRun render = Render(c.args, picture);
    ASSERT_EQ(render.status, 0) << c.args;
    const CommandRun read = RunCommand(std::string("'") + MORVANE_READ_PATH + "' " + files);
    ASSERT_EQ(read.status, 0) << c.args << "\n" << read.out;
    const auto truth = Lines(render.out);
    const auto seen = Lines(read.out);  // the last picture's lines
    EXPECT_EQ(seen.at("text"), truth.at("text")) << c.args;
    EXPECT_EQ(seen.at("board"), truth.at("board")) << c.args;
    EXPECT_EQ(seen.at("screen").substr(0, seen.at("screen").find(' ')), c.screen) << c.args;
    if (c.before == nullptr) {
      EXPECT_EQ(seen.count("path"), std::string(c.screen) == "4" ? 1u : 0u) << c.args;
    }
  }
  std::remove(before.c_str());
  std::remove(picture.c_str());
}

TEST(MorvaneReadTest, RefusesWhatItCannotRead) {
  EXPECT_EQ(RunCommand(std::string("'") + MORVANE_READ_PATH + "' 2>/dev/null").status, 2);
  EXPECT_EQ(
      RunCommand(std::string("'") + MORVANE_READ_PATH + "' /nonexistent.bmp 2>/dev/null").status,
      2);
}

}  // namespace
