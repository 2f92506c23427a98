#include "engine/strong/seen_cards.h"

#include <algorithm>

namespace morvane::strong {

namespace {

bool IsOpeningDeal(const BoardReading& reading) {
  if (!reading.dealShows) return false;
  return std::all_of(reading.piles.begin(), reading.piles.end(),
                     [](const std::vector<CardCode>& pile) { return pile.size() == 1; });
}

bool OnBoard(const BoardReading& reading, CardCode card) {
  for (const auto& pile : reading.piles) {
    for (CardCode c : pile) {
      if (CardIndex(c) == CardIndex(card)) return true;
    }
  }
  return false;
}

}  // namespace

void SeenCards::Reset() {
  where_.fill(kUnseen);
  markerSeen_.fill(-1);
  last_ = BoardReading{};
  hasReading_ = false;
  watchedFromStart_ = false;
  earnedBonuses_ = 0;
  readingsThisGame_ = 0;
}

bool SeenCards::StartsNewGame(const BoardReading& reading) const {
  if (!hasReading_) return false;
  // The stock never fills up again within a game.
  if (reading.dealShows && !last_.dealShows) return true;
  for (const auto& pile : reading.piles) {
    for (CardCode card : pile) {
      if (where_[CardIndex(card)] == kGone) return true;
    }
  }
  // An opening deal that is not what is left of the last board after some discards.
  if (IsOpeningDeal(reading)) {
    for (const auto& pile : reading.piles) {
      if (!OnBoard(last_, pile.back())) return true;
    }
  }
  return false;
}

void SeenCards::CountEarnedBonus(const BoardReading& reading) {
  // A marked Ace that left a pile of two or more for a pile that was empty earned a bonus.
  for (int from = 0; from < kPiles; ++from) {
    const auto& before = last_.piles[from];
    if (before.size() < 2 || !IsMarked(before.back())) continue;
    const int ace = CardIndex(before.back());
    for (int to = 0; to < kPiles; ++to) {
      const auto& after = reading.piles[to];
      if (to != from && last_.piles[to].empty() && after.size() == 1 &&
          CardIndex(after[0]) == ace) {
        earnedBonuses_ = std::min(earnedBonuses_ + 1, kMaxBonuses);
      }
    }
  }
}

void SeenCards::Observe(const BoardReading& reading) {
  if (StartsNewGame(reading)) Reset();
  if (!hasReading_) watchedFromStart_ = IsOpeningDeal(reading);
  if (hasReading_) CountEarnedBonus(reading);

  std::array<bool, kDeckSize> now{};
  for (const auto& pile : reading.piles) {
    for (std::size_t i = 0; i < pile.size(); ++i) {
      const int index = CardIndex(pile[i]);
      now[index] = true;
      if (i + 1 == pile.size() && RankOf(pile[i]) == kAceRank) {
        markerSeen_[index] = IsMarked(pile[i]) ? 1 : 0;
      }
    }
  }
  for (int index = 0; index < kDeckSize; ++index) {
    if (now[index]) {
      where_[index] = kOnBoard;
    } else if (where_[index] == kOnBoard) {
      where_[index] = kGone;
    }
  }
  last_ = reading;
  hasReading_ = true;
  ++readingsThisGame_;
}

Position SeenCards::CurrentPosition() const {
  Position position;
  for (int p = 0; p < kPiles; ++p) {
    const auto& pile = last_.piles[p];
    for (std::size_t i = 0; i < pile.size(); ++i) {
      CardCode card = Unmarked(pile[i]);
      const bool top = i + 1 == pile.size();
      const bool marked =
          top ? IsMarked(pile[i]) : RankOf(card) == kAceRank && markerSeen_[CardIndex(card)] == 1;
      if (marked) card = static_cast<CardCode>(card | kMarkedBit);
      position.Push(p, card);
    }
  }
  if (last_.dealShows) {
    position.bonuses = static_cast<int8_t>(earnedBonuses_);
    const std::vector<CardCode> unseen = UnseenCards();
    position.stockLeft = static_cast<int8_t>(std::max(4, static_cast<int>(unseen.size()) / 4 * 4));
    if (watchedFromStart_ && static_cast<int>(unseen.size()) == position.stockLeft) {
      for (CardCode card : unseen) position.stockCards |= uint64_t{1} << CardIndex(card);
    }
  } else {
    position.bonuses = static_cast<int8_t>(std::clamp(last_.bonusCount, 0, kMaxBonuses));
    position.stockLeft = 0;
  }
  return position;
}

std::vector<CardCode> SeenCards::UnseenCards() const {
  std::vector<CardCode> cards;
  for (int index = 0; index < kDeckSize; ++index) {
    if (where_[index] == kUnseen) cards.push_back(CardAt(index));
  }
  return cards;
}

}  // namespace morvane::strong
