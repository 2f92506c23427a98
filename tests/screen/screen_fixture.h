// Shared pieces of the screen reader's tests: a simulated 1280 x 1024 desktop installed as the
// platform, the program-wide state put back before and after each test, and comparisons of what
// the reader read with what the practice game says a perfect reader must read.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/board.h"
#include "engine/board_notation.h"
#include "engine/play_flags.h"
#include "imaging/capture.h"
#include "input/input_random.h"
#include "platform/port.h"
#include "platform/sim/sim_platform.h"
#include "practice/expected_reading.h"
#include "practice/layout.h"
#include "screen/game_screen.h"

namespace morvane {

class ScreenFixture : public ::testing::Test {
 protected:
  static constexpr int32_t kDesktopWidth = 1280;
  static constexpr int32_t kDesktopHeight = 1024;

  ScreenFixture() : desktop(kDesktopWidth, kDesktopHeight), scoped(desktop) {}

  // Locates as the monitor ticks do, at most `calls` times; the number of the first call that
  // succeeded (1 for the first), 0 when none did.
  static int LocateWithin(GameScreen& screen, int calls) {
    for (int call = 1; call <= calls; ++call) {
      if (screen.LocateGame()) return call;
    }
    return 0;
  }

  SimPlatform desktop;
  ScopedPlatform scoped;
};

// The page offset that puts the board anchor's centre at window point `anchor`.
inline Point PageOffsetForAnchor(Point anchor) {
  return {anchor.x - practice::kAnchorX, anchor.y - practice::kAnchorY};
}

// The reader's board in notation, every card followed by its press point, for readable failures.
inline std::string DescribeRead(const Board& board, int32_t bonus) {
  std::string out = FormatBoardNotation(board, false, bonus);
  out += " points:";
  for (const Pile& pile : board.piles) {
    out += " [";
    for (const Card& card : pile) {
      // Appended piece by piece: GCC 12 at -O3 wrongly flags the joined temporaries (-Wrestrict).
      out += ' ';
      out += std::to_string(card.x);
      out += ',';
      out += std::to_string(card.y);
    }
    out += " ]";
  }
  return out;
}

inline std::string DescribeExpected(const practice::ExpectedRead& read, Point offset) {
  Board board;
  for (const auto& pile : read.piles) {
    Pile out;
    for (const practice::SeenCard& card : pile) {
      out.emplace_back(card.press.x + offset.x, card.press.y + offset.y, card.rank, card.suit,
                       card.marked ? 1 : 0);
    }
    board.piles.push_back(out);
  }
  return DescribeRead(board, read.bonusCount);
}

// The reader's text, piles (ranks, suits, marks and press points, the page moved by `offset` in
// the game window) and bonus count equal the practice game's expected reading.
inline ::testing::AssertionResult ReadMatches(const BoardText& text,
                                              const practice::ExpectedRead& expected,
                                              Point offset) {
  const SharedBoardState& shared = SharedBoard();
  if (text != expected.boardText) {
    return ::testing::AssertionFailure() << "text " << text << " expected " << expected.boardText;
  }
  if (!expected.gameScreen) {
    if (!shared.readPiles.piles.empty()) {
      return ::testing::AssertionFailure() << "piles held off the game screen";
    }
    return ::testing::AssertionSuccess();
  }
  const std::string got = DescribeRead(shared.readPiles, shared.readBonusCount);
  const std::string want = DescribeExpected(expected, offset);
  if (got != want) {
    return ::testing::AssertionFailure() << "read     " << got << "\nexpected " << want;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace morvane
