#include "engine/strong/strong_player.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace morvane::strong {

namespace {

bool Aborted(const std::atomic<uint8_t>* abort) {
  return abort != nullptr && abort->load(std::memory_order_acquire) != 0;
}

// splitmix64: small, fast and the same everywhere.
class SampleRandom {
 public:
  explicit SampleRandom(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  std::size_t Below(std::size_t bound) { return static_cast<std::size_t>(Next() % bound); }

 private:
  uint64_t state_;
};

// A stock order consistent with what was seen: `count` of the unseen cards in random order,
// every unseen Ace marked at even odds.
std::vector<CardCode> SampleStock(std::vector<CardCode> unseen, int count, SampleRandom& random) {
  for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
    const std::size_t j = i + random.Below(unseen.size() - i);
    std::swap(unseen[i], unseen[j]);
  }
  unseen.resize(static_cast<std::size_t>(count));
  for (CardCode& card : unseen) {
    if (RankOf(card) == kAceRank && (random.Next() & 1) != 0) card |= kMarkedBit;
  }
  return unseen;
}

// What a position keeps: its cards, its bonuses and its marked Aces, wherever they lie.
uint64_t CardGroup(const Position& position) {
  uint64_t group = static_cast<uint64_t>(position.bonuses) << 52;
  int marked = 0;
  for (int p = 0; p < kPiles; ++p) {
    for (int i = 0; i < position.size[p]; ++i) {
      group |= uint64_t{1} << CardIndex(position.cards[p][i]);
      marked += IsMarked(position.cards[p][i]) ? 1 : 0;
    }
  }
  return group | static_cast<uint64_t>(marked) << 55;
}

// What a position keeps for the deals to come, coarsely: its bonuses, its marked Aces, its empty
// piles, (`cardBucket` above 0) its card count in steps of `cardBucket` and (`acesAtBottom`) its
// Aces lying at the bottom of their piles.
uint64_t PlanClass(const Position& position, int cardBucket, bool acesAtBottom) {
  int marked = 0;
  int empty = 0;
  int bottomAces = 0;
  for (int p = 0; p < kPiles; ++p) {
    empty += position.Empty(p) ? 1 : 0;
    if (acesAtBottom && !position.Empty(p) && RankOf(position.cards[p][0]) == kAceRank)
      ++bottomAces;
    for (int i = 0; i < position.size[p]; ++i) marked += IsMarked(position.cards[p][i]) ? 1 : 0;
  }
  const int cards = cardBucket > 0 ? position.CardCount() / cardBucket : 0;
  return static_cast<uint64_t>(position.bonuses) | static_cast<uint64_t>(marked) << 8 |
         static_cast<uint64_t>(empty) << 16 | static_cast<uint64_t>(cards) << 24 |
         static_cast<uint64_t>(bottomAces) << 40;
}

// Every order of the four last cards, with every marking of the Aces among them.
std::vector<std::vector<CardCode>> EveryLastDeal(std::vector<CardCode> cards) {
  std::sort(cards.begin(), cards.end());
  std::vector<int> aces;
  for (std::size_t i = 0; i < cards.size(); ++i) {
    if (RankOf(cards[i]) == kAceRank) aces.push_back(static_cast<int>(i));
  }
  std::vector<std::vector<CardCode>> deals;
  for (unsigned marks = 0; marks < (1u << aces.size()); ++marks) {
    std::vector<CardCode> marked = cards;
    for (std::size_t a = 0; a < aces.size(); ++a) {
      if ((marks >> a) & 1u) marked[static_cast<std::size_t>(aces[a])] |= kMarkedBit;
    }
    std::sort(marked.begin(), marked.end());
    do {
      deals.push_back(marked);
    } while (std::next_permutation(marked.begin(), marked.end()));
  }
  return deals;
}

// The work limit is set for `samples` orders; a decision weighing more grows with its number.
uint64_t ScaledWorkLimit(const StrongSettings& settings, int samples) {
  if (samples == settings.samples) return settings.decisionNodes;
  const double scaled =
      static_cast<double>(settings.decisionNodes) * samples / std::max(1, settings.samples);
  return scaled >= 1.8e19 ? UINT64_MAX : static_cast<uint64_t>(scaled);
}

}  // namespace

void StrongPlayer::Reset() {
  memory_.Reset();
  planPositions_.clear();
  planMoves_.clear();
}

void StrongPlayer::Observe(const BoardReading& reading) {
  const int before = memory_.ReadingsThisGame();
  memory_.Observe(reading);
  if (memory_.ReadingsThisGame() <= before) {
    planPositions_.clear();
    planMoves_.clear();
  }
}

StrongDecision StrongPlayer::Decide(const std::atomic<uint8_t>* abort) {
  StrongDecision decision;
  if (!memory_.HasReading()) {
    decision.none = true;
    return decision;
  }
  const Position position = memory_.CurrentPosition();
  if (position.stockLeft == 0) {
    planPositions_.clear();
    planMoves_.clear();
    decision.move = solver_.BestMove(position, abort, settings_.endgameNodes);
    decision.none = decision.move.kind == MoveKind::kDeal;
  } else {
    decision = DecideWithStock(position, abort);
  }
  decision.aborted = Aborted(abort);
  return decision;
}

StrongDecision StrongPlayer::DecideWithStock(const Position& position,
                                             const std::atomic<uint8_t>* abort) {
  StrongDecision decision;
  for (std::size_t i = 0; i < planPositions_.size(); ++i) {
    if (planPositions_[i] == position) {
      decision.move = planMoves_[i];
      return decision;
    }
  }
  const std::vector<Reached>& nodes = stretch_.Run(position, settings_.maxStretchPositions, abort);
  if (Aborted(abort)) return decision;

  int32_t chosen = stretch_.Best(settings_.weights);
  const bool told = static_cast<int>(knownStock_.size()) == position.stockLeft;
  const bool stockKnown =
      told || (memory_.WatchedFromStart() &&
               static_cast<int>(memory_.UnseenCards().size()) >= position.stockLeft);
  const bool lookAhead = settings_.lookaheadCandidates > 1 && !told;
  if ((settings_.sampling || lookAhead) && stockKnown && nodes.size() > 1) {
    std::vector<int32_t> order(nodes.size());
    std::iota(order.begin(), order.end(), 0);
    std::vector<double> scores(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      scores[i] = StretchScore(nodes[i].position, settings_.weights);
    }
    std::stable_sort(order.begin(), order.end(),
                     [&scores](int32_t a, int32_t b) { return scores[a] > scores[b]; });
    // Positions that keep the same cards (and bonuses and markers) differ only in where those
    // cards lie; the best-scored of each such group stands for it, so that the positions weighed
    // differ in what they give up. Before the last deal, weighed exactly, several may.
    const bool lastDeal = position.stockLeft == kPiles;
    const bool late = !lastDeal && position.stockLeft <= settings_.lateStock;
    const int arrangements = lastDeal ? settings_.lastDealArrangements : settings_.arrangements;
    std::vector<uint64_t> groups;
    std::vector<int> groupCounts;
    std::vector<int32_t> distinct;
    for (int32_t node : order) {
      const uint64_t group = CardGroup(nodes[static_cast<std::size_t>(node)].position);
      const auto known = std::find(groups.begin(), groups.end(), group);
      if (known != groups.end()) {
        int& count = groupCounts[static_cast<std::size_t>(known - groups.begin())];
        if (count >= arrangements) continue;
        ++count;
      } else {
        groups.push_back(group);
        groupCounts.push_back(1);
      }
      distinct.push_back(node);
    }
    order = std::move(distinct);
    if (lookAhead) {
      // The look-ahead's pick becomes the planner's choice, first among the weighed ones.
      const std::size_t picked = LookAhead(position, order);
      std::rotate(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(picked),
                  order.begin() + static_cast<std::ptrdiff_t>(picked) + 1);
      chosen = order.front();
    }
    const int wanted = !settings_.sampling ? 1
                       : lastDeal          ? settings_.lastDealCandidates
                       : late              ? settings_.lateCandidates
                                           : settings_.candidates;
    if (settings_.sampling && settings_.planClasses > 0 &&
        (!lastDeal || settings_.planClassesLastDeal)) {
      order = ByPlanClass(order, static_cast<std::size_t>(wanted));
    }
    order.resize(std::min<std::size_t>(order.size(), static_cast<std::size_t>(wanted)));
    if (order.size() > 1) {
      bool aborted = false;
      abort_ = abort;
      const int samples = late ? settings_.lateSamples : settings_.samples;
      const int margin = late ? settings_.lateMargin : settings_.switchMargin;
      chosen = ChooseBySampling(position, order, samples, margin, abort, aborted);
      abort_ = nullptr;
      if (aborted) return decision;
    }
  }
  RememberPlan(chosen);
  decision.move = planMoves_.front();
  return decision;
}

std::vector<int32_t> StrongPlayer::ByPlanClass(const std::vector<int32_t>& ranked,
                                               std::size_t wanted) const {
  // The first of each plan met in score order is that plan's best; plans rank by it.
  std::vector<int32_t> picked;
  std::vector<uint64_t> classes;
  std::vector<char> taken(ranked.size(), 0);
  const std::size_t classCount = std::min(wanted, static_cast<std::size_t>(settings_.planClasses));
  for (std::size_t i = 0; i < ranked.size() && picked.size() < classCount; ++i) {
    const uint64_t key = PlanClass(stretch_.Nodes()[static_cast<std::size_t>(ranked[i])].position,
                                   settings_.planCardBucket, settings_.planAcesAtBottom);
    if (std::find(classes.begin(), classes.end(), key) != classes.end()) continue;
    classes.push_back(key);
    picked.push_back(ranked[i]);
    taken[i] = 1;
  }
  for (std::size_t i = 0; i < ranked.size() && picked.size() < wanted; ++i) {
    if (taken[i] == 0) picked.push_back(ranked[i]);
  }
  return picked;
}

std::size_t StrongPlayer::LookAhead(const Position& position, const std::vector<int32_t>& ranked) {
  const std::size_t count =
      std::min(ranked.size(), static_cast<std::size_t>(settings_.lookaheadCandidates));
  if (count < 2) return 0;
  solver_.Clear();
  const std::vector<CardCode> unseen = memory_.UnseenCards();
  const int dealt = std::min(kPiles, static_cast<int>(position.stockLeft));
  // Every candidate meets the same deals, so their means differ by the position, not the luck.
  SampleRandom random(settings_.seed ^ position.Hash() ^ 0x4C6F6F6BULL);
  std::vector<double> totals(count, 0.0);
  for (int d = 0; d < settings_.lookaheadDeals; ++d) {
    const std::vector<CardCode> deal = SampleStock(unseen, dealt, random);
    for (std::size_t c = 0; c < count; ++c) {
      Position next = stretch_.Nodes()[static_cast<std::size_t>(ranked[c])].position;
      DealFrom(next, deal.data());
      if (next.stockLeft == 0) {
        // The last deal: the exact solve says how it ends.
        const int left = solver_.Value(next, nullptr, settings_.playoutNodes);
        totals[c] +=
            left == 0 ? settings_.weights.bonus * kMaxBonuses : -settings_.weights.card * left;
        continue;
      }
      const std::vector<Reached>& reached =
          playoutStretch_.Run(next, settings_.playoutStretchPositions, nullptr);
      double best = StretchScore(reached.front().position, settings_.weights);
      for (const Reached& node : reached) {
        best = std::max(best, StretchScore(node.position, settings_.weights));
      }
      totals[c] += best;
    }
  }
  std::size_t best = 0;
  for (std::size_t c = 1; c < count; ++c) {
    if (totals[c] > totals[best]) best = c;
  }
  return best;
}

void StrongPlayer::RememberPlan(int32_t node) {
  planPositions_.clear();
  planMoves_.clear();
  const std::vector<Reached>& nodes = stretch_.Nodes();
  for (const StrongMove& move : stretch_.PathTo(node)) {
    planPositions_.push_back(planPositions_.empty() ? nodes.front().position
                                                    : planPositions_.back());
    if (planPositions_.size() > 1) Apply(planPositions_.back(), planMoves_.back());
    planMoves_.push_back(move);
  }
  // The stretch ends with the deal, from the position it leads to.
  planPositions_.push_back(nodes[static_cast<std::size_t>(node)].position);
  planMoves_.push_back(StrongMove{});
}

int32_t StrongPlayer::ChooseBySampling(const Position& position,
                                       const std::vector<int32_t>& candidates, int samples,
                                       int margin, const std::atomic<uint8_t>* abort,
                                       bool& aborted) {
  SampleRandom random(settings_.seed ^ position.Hash());
  const std::vector<CardCode> unseen = memory_.UnseenCards();
  std::vector<Position> starts;
  starts.reserve(candidates.size());
  for (int32_t node : candidates) {
    starts.push_back(stretch_.Nodes()[static_cast<std::size_t>(node)].position);
  }
  // Before the last deal every order of the last cards (and every marking of their Aces) is
  // weighed, equally likely all; before an earlier one, a sample of stock orders.
  std::vector<std::vector<CardCode>> lastDeals;
  const bool told = static_cast<int>(knownStock_.size()) == position.stockLeft;
  if (told) {
    lastDeals.push_back(knownStock_);
  } else if (position.stockLeft == kPiles && static_cast<int>(unseen.size()) == kPiles) {
    lastDeals = EveryLastDeal(unseen);
  }
  const int stocks = lastDeals.empty() ? samples : static_cast<int>(lastDeals.size());
  const uint64_t workLimit = ScaledWorkLimit(settings_, samples);
  std::vector<int> wins(candidates.size(), 0);
  std::vector<int> cardsLeft(candidates.size(), 0);  // breaks ties between equal win counts
  std::vector<char> weighed(candidates.size(), 1);
  // Samples where the candidate won and the planner's choice lost, and the other way round.
  std::vector<int> gained(candidates.size(), 0);
  std::vector<int> lost(candidates.size(), 0);
  auto better = [&](std::size_t a, std::size_t b) {
    return wins[a] > wins[b] || (wins[a] == wins[b] && cardsLeft[a] < cardsLeft[b]);
  };
  solver_.Clear();
  playoutWork_ = 0;
  ++stats_.weighedDecisions;
  int played = 0;
  for (int s = 0; s < stocks; ++s) {
    if (lastDeals.empty() && s == settings_.samplesBeforeHalving && candidates.size() > 2) {
      // The better half goes on alone: its samples decide between close candidates.
      std::vector<std::size_t> ranked(candidates.size());
      std::iota(ranked.begin(), ranked.end(), std::size_t{0});
      std::stable_sort(ranked.begin(), ranked.end(), better);
      for (std::size_t r = (candidates.size() + 1) / 2; r < ranked.size(); ++r) {
        weighed[ranked[r]] = 0;
      }
    }
    const std::vector<CardCode> stock = lastDeals.empty()
                                            ? SampleStock(unseen, position.stockLeft, random)
                                            : lastDeals[static_cast<std::size_t>(s)];
    bool firstWon = false;
    for (std::size_t c = 0; c < candidates.size(); ++c) {
      if (weighed[c] == 0) continue;
      if (Aborted(abort)) {
        aborted = true;
        return candidates.front();
      }
      const int left = PlayOut(starts[c], stock);
      if (left == 0) ++wins[c];
      cardsLeft[c] += left;
      if (c == 0) {
        firstWon = left == 0;
      } else if ((left == 0) != firstWon) {
        ++(firstWon ? lost[c] : gained[c]);
      }
    }
    ++stats_.stockOrders;
    ++played;
    if (solver_.NodesSinceClear() + playoutWork_ > workLimit) {
      if (s + 1 < stocks) ++stats_.cutDecisions;
      break;
    }
  }
  if (weighLog_ != nullptr && lastDeals.empty() && settings_.samplesBeforeHalving >= stocks) {
    for (std::size_t c = 0; c < candidates.size(); ++c) {
      weighLog_->push_back({starts[c], stats_.weighedDecisions, wins[c], played});
    }
  }
  // Sampled win counts are noisy: the planner's own choice (the first candidate) stands unless
  // another wins clearly more often. Weighing every last deal is exact: no margin then.
  if (lastDeals.empty() && settings_.verifySamples > 0 && weighed[0] != 0) {
    // The most winning other candidate was picked on the same samples that rate it, so its count
    // is flattered; fresh samples, played by it and the planner's choice alone, decide.
    std::size_t challenger = 0;
    for (std::size_t c = 1; c < candidates.size(); ++c) {
      if (weighed[c] != 0 && better(c, challenger)) challenger = c;
    }
    if (challenger == 0 || wins[challenger] < wins[0] + settings_.verifyEntry) {
      return candidates.front();
    }
    int ahead = 0;
    for (int s = 0; s < settings_.verifySamples; ++s) {
      if (Aborted(abort)) {
        aborted = true;
        return candidates.front();
      }
      const std::vector<CardCode> stock = SampleStock(unseen, position.stockLeft, random);
      ahead += (PlayOut(starts[challenger], stock) == 0 ? 1 : 0) -
               (PlayOut(starts[0], stock) == 0 ? 1 : 0);
    }
    return ahead >= settings_.verifyMargin ? candidates[challenger] : candidates.front();
  }
  const int needed = lastDeals.empty() ? margin : 0;
  const bool paired = lastDeals.empty() && settings_.switchZ > 0.0;
  auto clearlyBetter = [&](std::size_t c) {
    if (!paired) return wins[c] >= wins[0] + needed;
    const int ahead = gained[c] - lost[c];
    return ahead > 0 && ahead >= settings_.switchZ * std::sqrt(gained[c] + lost[c]);
  };
  std::size_t best = 0;
  for (std::size_t c = 1; c < candidates.size(); ++c) {
    if (weighed[c] == 0) continue;
    if (weighed[0] != 0 && !clearlyBetter(c)) continue;
    if (weighed[best] == 0 || better(c, best)) best = c;
  }
  if (best != 0 && lastDeals.empty()) ++stats_.switchedDecisions;
  return candidates[best];
}

int StrongPlayer::PlayOut(Position position, const std::vector<CardCode>& stock) {
  if (settings_.playoutBeam > 1) return PlayOutBeam(position, stock);
  const int total = static_cast<int>(stock.size());
  while (true) {
    DealFrom(position, stock.data() + (total - position.stockLeft));
    if (position.stockLeft == 0) {
      return solver_.Value(position, abort_, settings_.playoutNodes);
    }
    playoutWork_ +=
        playoutStretch_.Run(position, settings_.playoutStretchPositions, nullptr).size();
    const int32_t best = settings_.playoutLastCandidates > 1 && position.stockLeft == kPiles
                             ? WeighLastDealInPlayOut(stock.data() + (total - kPiles))
                             : playoutStretch_.Best(settings_.weights);
    position = playoutStretch_.Nodes()[static_cast<std::size_t>(best)].position;
  }
}

int32_t StrongPlayer::WeighLastDealInPlayOut(const CardCode* lastCards) {
  const std::vector<Reached>& nodes = playoutStretch_.Nodes();
  // The best-scored position of each card group, best first, as many as wanted.
  const std::size_t wanted = static_cast<std::size_t>(settings_.playoutLastCandidates);
  BestPerGroup<int32_t> candidates;
  candidates.Reset(wanted);
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const double score = StretchScore(nodes[i].position, settings_.weights);
    if (!candidates.Wants(score)) continue;
    candidates.Offer(static_cast<int32_t>(i), score, CardGroup(nodes[i].position));
  }
  const std::vector<int32_t>& picked = candidates.Items();
  if (picked.size() < 2) return picked.empty() ? 0 : picked.front();
  std::array<CardCode, kPiles> cards{};
  for (int i = 0; i < kPiles; ++i) cards[static_cast<std::size_t>(i)] = Unmarked(lastCards[i]);
  SampleRandom random(settings_.seed ^ nodes.front().position.Hash());
  std::vector<int> wins(picked.size(), 0);
  std::vector<int> cardsLeft(picked.size(), 0);
  for (int r = 0; r < settings_.playoutLastOrders; ++r) {
    std::array<CardCode, kPiles> order = cards;
    for (std::size_t i = 0; i < order.size(); ++i) {
      std::swap(order[i], order[i + random.Below(order.size() - i)]);
      if (RankOf(order[i]) == kAceRank && (random.Next() & 1) != 0) order[i] |= kMarkedBit;
    }
    for (std::size_t c = 0; c < picked.size(); ++c) {
      Position dealt = nodes[static_cast<std::size_t>(picked[c])].position;
      DealFrom(dealt, order.data());
      const int left = solver_.Value(dealt, abort_, settings_.playoutNodes);
      if (left == 0) ++wins[c];
      cardsLeft[c] += left;
    }
  }
  std::size_t best = 0;
  for (std::size_t c = 1; c < picked.size(); ++c) {
    if (wins[c] > wins[best] || (wins[c] == wins[best] && cardsLeft[c] < cardsLeft[best])) {
      best = c;
    }
  }
  return picked[best];
}

}  // namespace morvane::strong

namespace morvane::strong {

int StrongPlayer::PlayOutBeam(const Position& position, const std::vector<CardCode>& stock) {
  const int total = static_cast<int>(stock.size());
  const std::size_t width = static_cast<std::size_t>(settings_.playoutBeam);
  beam_.assign(1, position);
  while (true) {
    for (Position& kept : beam_) DealFrom(kept, stock.data() + (total - kept.stockLeft));
    if (beam_.front().stockLeft == 0) {
      int fewest = kDeckSize;
      for (const Position& kept : beam_) {
        fewest = std::min(fewest, solver_.Value(kept, abort_, settings_.playoutNodes));
        if (fewest == 0) break;
      }
      return fewest;
    }
    // The best-scored positions reachable from any kept one, each keeping different cards.
    nextBeam_.Reset(width);
    for (const Position& kept : beam_) {
      const std::vector<Reached>& nodes =
          playoutStretch_.Run(kept, settings_.playoutStretchPositions, nullptr);
      playoutWork_ += nodes.size();
      for (const Reached& reached : nodes) {
        const double score = StretchScore(reached.position, settings_.weights);
        if (!nextBeam_.Wants(score)) continue;
        nextBeam_.Offer(reached.position, score, CardGroup(reached.position));
      }
    }
    std::swap(beam_, nextBeam_.Items());
  }
}

}  // namespace morvane::strong
