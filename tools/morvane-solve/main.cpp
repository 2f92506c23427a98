// morvane-solve: the engine's move search on boards written as text, one board per line.
//
//   morvane-solve [--literal] [FILE...]
//
// Reads the named files in turn, or standard input when none is named ("-" also names it). Each
// non-blank line that does not start with '#' is a board in the notation of
// engine/board_notation.h. For each board one line is printed:
//
//   path=(1,0,4,0) score=2 bonus=0 move="move AS* from pile 0 to empty pile 1" visited=123 ms=0.042
//
// path, score and bonus are the best path, its score and its bonus count; move is the path's
// first move in words ("deal" when there is none and the deal control shows, "none" otherwise).
// A line that cannot be read is reported on standard error with its file and line number; the
// other lines are still answered and the exit status is then 1. Usage errors exit with 2.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/board_notation.h"
#include "engine/first_move.h"
#include "engine/literal_search.h"
#include "engine/search.h"
#include "support/program_info.h"

namespace morvane {
namespace {

constexpr const char* kUsage =
    "usage: morvane-solve [--literal] [FILE...]\n"
    "\n"
    "Finds the best move path for each board, one board per line, read from the FILEs or from\n"
    "standard input ('-' or no FILE).\n"
    "\n"
    "Board line: four piles separated by '|', each bottom card first; a card is rank and suit\n"
    "(5H, TD, AS), '*' right after a card marks its bonus marker (AS*), '.' stands for an\n"
    "unrecognised rank or suit (.H, 5.); an empty pile is nothing between two bars. An optional\n"
    "';' introduces fields: 'deal' (the deal control shows) and 'bonus=N' (bonus count, default\n"
    "0). Blank lines and lines starting with '#' are skipped. Example:\n"
    "\n"
    "  5H AS* |  | 2C | KD ; deal bonus=0\n"
    "\n"
    "Output per board: path=(...) score=S bonus=B move=\"...\" visited=N ms=T\n"
    "\n"
    "Options:\n"
    "  --literal  run the step-by-step reference search instead of the production search\n"
    "  --help     show this text\n"
    "  --version  show the version\n"
    "\n"
    "Exit status: 0 all lines answered, 1 some line or file could not be read, 2 usage error.\n";

struct Options {
  bool literal = false;
  std::vector<std::string> files;
};

std::string PathText(const std::vector<int32_t>& path) {
  std::string text = "(";
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (i > 0) text += ',';
    text += std::to_string(path[i]);
  }
  return text + ")";
}

std::string MoveText(const NotatedBoard& notated, const std::vector<int32_t>& path) {
  const FirstMove move = ReadFirstMove(notated.board, path);
  if (move.kind != FirstMoveKind::kNone) return DescribeMove(notated.board, move);
  return notated.deal ? "deal" : "none";
}

void Solve(const NotatedBoard& notated, bool literal, std::ostream& out) {
  const std::atomic<uint8_t> noAbort{0};
  const auto start = std::chrono::steady_clock::now();
  SearchResult result;
  if (literal) {
    Board board = notated.board;
    result = LiteralSearchBestPath(board, notated.bonus, notated.deal, noAbort);
  } else {
    result = SearchBestPath(notated.board, notated.bonus, notated.deal, noAbort);
  }
  const std::chrono::duration<double, std::milli> elapsed =
      std::chrono::steady_clock::now() - start;

  char ms[32];
  std::snprintf(ms, sizeof ms, "%.3f", elapsed.count());
  out << "path=" << PathText(result.path) << " score=" << result.bestScore
      << " bonus=" << result.bestBonusCount << " move=\"" << MoveText(notated, result.path)
      << "\" visited=" << result.visitedPositions << " ms=" << ms << '\n';
}

// Answers every board of `in`; returns false when some line could not be read.
bool SolveStream(std::istream& in, const std::string& name, bool literal) {
  bool allRead = true;
  std::string line;
  for (long number = 1; std::getline(in, line); ++number) {
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    NotatedBoard notated;
    std::string error;
    if (!ParseBoardNotation(line, notated, error)) {
      std::cerr << "morvane-solve: " << name << ":" << number << ": " << error << '\n';
      allRead = false;
      continue;
    }
    Solve(notated, literal, std::cout);
  }
  std::cout.flush();
  return allRead;
}

int Run(int argc, char** argv) {
  if (const auto answered = AnswerInfoOptions(argc, argv, "morvane-solve", kUsage)) {
    return *answered;
  }
  Options options;
  bool onlyFiles = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (!onlyFiles && arg == "--help") {
      std::cout << kUsage;
      return 0;
    }
    if (!onlyFiles && arg == "--literal") {
      options.literal = true;
    } else if (!onlyFiles && arg == "--") {
      onlyFiles = true;
    } else if (!onlyFiles && arg.size() > 1 && arg[0] == '-') {
      std::cerr << "morvane-solve: unknown option '" << arg << "'\n" << kUsage;
      return 2;
    } else {
      options.files.emplace_back(arg);
    }
  }
  if (options.files.empty()) options.files.emplace_back("-");

  bool ok = true;
  for (const std::string& file : options.files) {
    if (file == "-") {
      ok = SolveStream(std::cin, "<stdin>", options.literal) && ok;
      continue;
    }
    std::ifstream in(file);
    if (!in) {
      std::cerr << "morvane-solve: " << file << ": cannot open\n";
      ok = false;
      continue;
    }
    ok = SolveStream(in, file, options.literal) && ok;
  }
  return ok ? 0 : 1;
}

}  // namespace
}  // namespace morvane

int main(int argc, char** argv) {
  return morvane::Run(argc, argv);
}
