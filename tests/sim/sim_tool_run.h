// Running the morvane-sim binary as built and collecting what it printed, for the tool's tests.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/common/scratch_folder.h"

namespace morvane {

struct ToolRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Each test gets a scratch folder of its own, removed afterwards.
class SimToolTest : public ::testing::Test {
 protected:
  // Runs morvane-sim with `args`; its exit code, standard output and standard error.
  ToolRun Run(const std::vector<std::string>& args) const {
    std::string command = std::string("'") + MORVANE_SIM_PATH + "'";
    for (const std::string& arg : args) command += " '" + arg + "'";
    const std::filesystem::path out = dir_ / "stdout.txt";
    const std::filesystem::path err = dir_ / "stderr.txt";
    command += " >'" + out.string() + "' 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    ToolRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = testing_support::ReadBytes(out);
    run.err = testing_support::ReadBytes(err);
    return run;
  }

  testing_support::ScratchFolder scratch_;
  const std::filesystem::path dir_ = scratch_.Path();
};

}  // namespace morvane
