// practice-render: deals a practice game, plays it a little, and saves the page as a picture.
//
//   practice-render --seed S [--moves N] [--screen lobby|game|end|overlay]
//                   [--overlay continue|continue-game|back-to-game] --out FILE.bmp [--truth]
//
// N steps of the fixed seeded policy are played (a step is a move, or a deal when no move is
// left). For "end" and "overlay" the game is then played on until it ends, its end is
// acknowledged (control 3), and for "overlay" the end-of-game control is clicked with the site
// overlay due. With --truth the tool prints what a perfect reader must read from the picture:
//   text=<the 14-character board text>
//   board=<the piles in board notation; no piles off the game screen; the bonus count as read,
//          0 while the deal control shows>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>

#include "engine/board.h"
#include "engine/board_notation.h"
#include "imaging/bitmap.h"
#include "imaging/bmp_file.h"
#include "practice/autoplay_policy.h"
#include "practice/expected_reading.h"
#include "practice/layout.h"
#include "practice/page_renderer.h"
#include "practice/session.h"
#include "support/program_info.h"

namespace {

using namespace morvane;
using namespace morvane::practice;

struct Options {
  uint64_t seed = 1;
  bool haveSeed = false;
  int moves = 0;
  std::string screen = "game";
  OverlayButton overlay = OverlayButton::kContinueGame;
  std::string out;
  bool truth = false;
};

constexpr const char* kUsage =
    "usage: practice-render --seed S [--moves N] [--screen lobby|game|end|overlay]\n"
    "                       [--overlay continue|continue-game|back-to-game]\n"
    "                       --out FILE.bmp [--truth]\n"
    "Draws a position of the practice game into a BMP file; with --truth prints what a perfect\n"
    "reader must read from it.\n"
    "  --help     show this text; --version: show the version\n";

int Usage(const std::string& problem) {
  std::cerr << "practice-render: " << problem << "\n" << kUsage;
  return 2;
}

bool ParseNumber(const std::string& text, uint64_t& value) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
  char* end = nullptr;
  errno = 0;
  value = std::strtoull(text.c_str(), &end, 10);
  return errno == 0 && end != nullptr && *end == '\0';
}

bool ParseArgs(int argc, char** argv, Options& options, std::string& problem) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto next = [&](std::string& value) {
      if (i + 1 >= argc) {
        problem = arg + " needs a value";
        return false;
      }
      value = argv[++i];
      return true;
    };
    std::string value;
    if (arg == "--truth") {
      options.truth = true;
    } else if (arg == "--seed" || arg == "--moves") {
      if (!next(value)) return false;
      uint64_t number = 0;
      if (!ParseNumber(value, number) || (arg == "--moves" && number > 100000)) {
        problem = "bad number for " + arg + ": " + value;
        return false;
      }
      if (arg == "--seed") {
        options.seed = number;
        options.haveSeed = true;
      } else {
        options.moves = static_cast<int>(number);
      }
    } else if (arg == "--screen") {
      if (!next(value)) return false;
      if (value != "lobby" && value != "game" && value != "end" && value != "overlay") {
        problem = "unknown screen: " + value;
        return false;
      }
      options.screen = value;
    } else if (arg == "--overlay") {
      if (!next(value)) return false;
      if (value == "continue") {
        options.overlay = OverlayButton::kContinue;
      } else if (value == "continue-game") {
        options.overlay = OverlayButton::kContinueGame;
      } else if (value == "back-to-game") {
        options.overlay = OverlayButton::kBackToGame;
      } else {
        problem = "unknown overlay button: " + value;
        return false;
      }
    } else if (arg == "--out") {
      if (!next(value)) return false;
      options.out = value;
    } else {
      problem = "unknown argument: " + arg;
      return false;
    }
  }
  if (!options.haveSeed) {
    problem = "--seed is required";
    return false;
  }
  if (options.out.empty()) {
    problem = "--out is required";
    return false;
  }
  return true;
}

Bitmap ToBitmap(const Framebuffer& fb) {
  Bitmap bitmap = Bitmap::Create(fb.width, fb.height, 24);
  for (int32_t y = 0; y < fb.height; ++y) {
    for (int32_t x = 0; x < fb.width; ++x) bitmap.SetPixel(x, y, fb.At(x, y));
  }
  return bitmap;
}

std::string BoardLine(const ExpectedRead& read) {
  Board board;
  for (const std::vector<SeenCard>& pile : read.piles) {
    Pile out;
    for (const SeenCard& card : pile) {
      out.emplace_back(card.press.x, card.press.y, card.rank, card.suit, card.marked ? 1 : 0);
    }
    board.piles.push_back(out);
  }
  return FormatBoardNotation(board, read.boardText[10] == 'X', read.bonusCount);
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = morvane::AnswerInfoOptions(argc, argv, "practice-render", kUsage)) {
    return *answered;
  }
  Options options;
  std::string problem;
  if (!ParseArgs(argc, argv, options, problem)) return Usage(problem);

  SessionConfig config;
  config.firstSeed = options.seed;
  config.startOnSitePage = options.screen == "lobby";
  config.overlayEvery = options.screen == "overlay" ? 1 : 0;
  config.overlayButtons = {options.overlay};
  Session session(config);

  if (options.screen != "lobby") {
    // The policy's own generator is seeded from the deal's seed, so one seed names one picture.
    Random policy(options.seed ^ 0x5DEECE66Dull);
    for (int step = 0; step < options.moves && PlayOneStep(session, policy); ++step) {
    }
    if (options.screen == "end" || options.screen == "overlay") {
      while (PlayOneStep(session, policy)) {
      }
      session.Click(kControl3Region.Centre());
      if (options.screen == "overlay") {
        session.Click((session.LastGameWon() ? kControl4Region : kControl5Region).Centre());
      }
    }
  }

  const Framebuffer page = RenderPage(session);
  if (!SaveBmp24(ToBitmap(page), options.out)) {
    std::cerr << "practice-render: cannot write " << options.out << "\n";
    return 1;
  }
  if (options.truth) {
    const ExpectedRead read = ExpectedReading(session);
    std::cout << "text=" << read.boardText << "\n";
    // Off the game screen the reader holds no piles at all.
    std::cout << "board="
              << (read.gameScreen ? BoardLine(read) : FormatBoardNotation(Board{}, false, 0))
              << "\n";
  }
  return 0;
}
