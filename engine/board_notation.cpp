#include "engine/board_notation.h"

#include <cstddef>

namespace morvane {

namespace {

constexpr std::size_t kPileCount = 4;
constexpr std::size_t kMaxCards = 52;  // one deck
constexpr int32_t kMaxBonus = 99;
constexpr std::string_view kRanks = "23456789TJQKA.";
constexpr std::string_view kSuits = "SCHD.";

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Splits `text` at runs of white space.
template <typename Visit>
bool ForEachWord(std::string_view text, Visit visit) {
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsSpace(text[i])) ++i;
    std::size_t end = i;
    while (end < text.size() && !IsSpace(text[end])) ++end;
    if (end > i && !visit(text.substr(i, end - i))) return false;
    i = end;
  }
  return true;
}

std::string Quoted(std::string_view word) {
  std::string quoted;
  quoted.reserve(word.size() + 2);
  quoted += '\'';
  quoted.append(word);
  quoted += '\'';
  return quoted;
}

bool ParseCard(std::string_view word, Card& card, std::string& error) {
  const bool marked = word.size() == 3 && word[2] == '*';
  if (word.size() != 2 && !marked) {
    error = "bad card " + Quoted(word) + ": expected rank and suit, e.g. 5H, TD or AS*";
    return false;
  }
  if (kRanks.find(word[0]) == std::string_view::npos) {
    error = "bad rank in card " + Quoted(word) + ": expected one of 23456789TJQKA or .";
    return false;
  }
  if (kSuits.find(word[1]) == std::string_view::npos) {
    error = "bad suit in card " + Quoted(word) + ": expected one of SCHD or .";
    return false;
  }
  card = Card(-1, -1, word[0], word[1], marked ? 1 : 0);
  return true;
}

bool ParseBonus(std::string_view digits, int32_t& bonus, std::string& error) {
  if (digits.empty() || digits.size() > 2) {
    error = "bad bonus count " + Quoted(digits) + ": expected a number from 0 to " +
            std::to_string(kMaxBonus);
    return false;
  }
  int32_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') {
      error = "bad bonus count " + Quoted(digits) + ": expected a number from 0 to " +
              std::to_string(kMaxBonus);
      return false;
    }
    value = value * 10 + (c - '0');
  }
  bonus = value;
  return true;
}

bool ParseFields(std::string_view text, NotatedBoard& out, std::string& error) {
  constexpr std::string_view kBonusPrefix = "bonus=";
  return ForEachWord(text, [&](std::string_view word) {
    if (word == "deal") {
      out.deal = true;
      return true;
    }
    if (word.substr(0, kBonusPrefix.size()) == kBonusPrefix) {
      return ParseBonus(word.substr(kBonusPrefix.size()), out.bonus, error);
    }
    error = "unknown field " + Quoted(word) + ": expected 'deal' or 'bonus=N'";
    return false;
  });
}

}  // namespace

bool ParseBoardNotation(std::string_view line, NotatedBoard& out, std::string& error) {
  out = NotatedBoard{};
  const std::size_t semicolon = line.find(';');
  const std::string_view piles = line.substr(0, semicolon);
  if (semicolon != std::string_view::npos && !ParseFields(line.substr(semicolon + 1), out, error)) {
    return false;
  }

  std::size_t cards = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t bar = piles.find('|', start);
    const std::string_view text =
        piles.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
    if (out.board.piles.size() == kPileCount) {
      error = "too many piles: expected 4 separated by '|'";
      return false;
    }
    Pile& pile = out.board.piles.emplace_back();
    const bool ok = ForEachWord(text, [&](std::string_view word) {
      Card card;
      if (!ParseCard(word, card, error)) return false;
      if (++cards > kMaxCards) {
        error = "more than 52 cards";
        return false;
      }
      pile.push_back(card);
      return true;
    });
    if (!ok) return false;
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  if (out.board.piles.size() != kPileCount) {
    error = "expected 4 piles separated by '|', found " + std::to_string(out.board.piles.size());
    return false;
  }
  return true;
}

std::string FormatBoardNotation(const Board& board, bool deal, int32_t bonus) {
  std::string text;
  for (std::size_t p = 0; p < board.piles.size(); ++p) {
    if (p > 0) text += " | ";
    const Pile& pile = board.piles[p];
    for (std::size_t i = 0; i < pile.size(); ++i) {
      if (i > 0) text += ' ';
      text += pile[i].rank;
      text += pile[i].suit;
      if (pile[i].marked != 0) text += '*';
    }
  }
  text += " ;";
  if (deal) text += " deal";
  text += " bonus=" + std::to_string(bonus);
  return text;
}

}  // namespace morvane
