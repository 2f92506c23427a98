// The strong engine against the practice game's own rules: its move generator on many random
// positions, its answers over whole games (watched from the start or joined midway, with a
// random player stepping in now and then), and its memory of what the screen showed.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <initializer_list>
#include <memory>
#include <random>
#include <vector>

#include "engine/strong/planner.h"
#include "engine/strong/position.h"
#include "engine/strong/seen_cards.h"
#include "engine/strong/strong_player.h"
#include "practice/game.h"
#include "tests/engine/practice_reading.h"

namespace morvane {
namespace {

using strong::MoveKind;
using strong::StrongMove;
using testing::FullPosition;
using testing::PlayInGame;
using testing::ReadingOf;

// A random position of the practice game: distinct cards spread over the piles (marked Aces now
// and then, at any depth), a random stock (a multiple of four or none) and 0..3 bonuses.
practice::Game RandomGame(std::mt19937_64& rng) {
  std::vector<practice::PlayingCard> deck;
  for (int suit = 0; suit < 4; ++suit) {
    for (int rank = practice::kLowestRank; rank <= practice::kAceRank; ++rank) {
      deck.push_back({rank, static_cast<practice::Suit>(suit), false});
    }
  }
  std::shuffle(deck.begin(), deck.end(), rng);
  for (auto& card : deck) card.marked = card.rank == practice::kAceRank && rng() % 2 == 0;
  const std::size_t onBoard = rng() % 20;
  const std::size_t inStock = rng() % 3 == 0 ? 0 : 4 * (rng() % 5);
  std::array<practice::CardPile, practice::kPileCount> piles;
  const std::size_t weights = rng() % 4;  // now and then everything in one or two piles
  for (std::size_t i = 0; i < onBoard; ++i) {
    piles[static_cast<std::size_t>(rng() % (weights + 1))].push_back(deck[i]);
  }
  std::shuffle(piles.begin(), piles.end(), rng);
  std::vector<practice::PlayingCard> stock(deck.begin() + static_cast<long>(onBoard),
                                           deck.begin() + static_cast<long>(onBoard + inStock));
  return practice::Game(piles, stock, static_cast<int>(rng() % 4));
}

TEST(StrongRules, MovesAndTheirResultsMatchThePracticeGame) {
  std::mt19937_64 rng(15);
  int checkedMoves = 0;
  for (int round = 0; round < 4000; ++round) {
    const practice::Game game = RandomGame(rng);
    const strong::Position position = FullPosition(game);
    strong::MoveBuffer moves;
    const int count = strong::ListMoves(position, moves);
    int legal = 0;
    for (int p = 0; p < 4; ++p) {
      legal += game.CanDiscard(p) + game.CanRemoveWithBonus(p);
      for (int q = 0; q < 4; ++q) legal += game.CanMove(p, q);
    }
    ASSERT_EQ(count, legal) << "round " << round;
    EXPECT_EQ(count > 0, game.HasMove());
    EXPECT_EQ(position.Won(), game.IsWon());
    EXPECT_EQ(strong::IsLegal(position, StrongMove{}), game.CanDeal());
    for (int m = 0; m < count; ++m) {
      practice::Game after = game;
      ASSERT_TRUE(PlayInGame(after, moves[m])) << "round " << round << " move " << m;
      strong::Position applied = position;
      strong::Apply(applied, moves[m]);
      EXPECT_EQ(applied, FullPosition(after)) << "round " << round << " move " << m;
      ++checkedMoves;
    }
  }
  EXPECT_GT(checkedMoves, 10000);
}

struct GameRun {
  const char* name;
  bool joinMidway;        // the memory starts after three deals it did not see
  int randomStepPercent;  // how often a random player makes the move instead
  bool sampling = true;
  bool knownStockTerms = false;  // the score's terms on the stock's known cards weigh in
  int planClasses = strong::StrongSettings{}.planClasses;
  int lateStock = strong::StrongSettings{}.lateStock;
  int threads = 1;
};

class StrongAnswers : public ::testing::TestWithParam<GameRun> {};

// Every answer is one the practice game accepts: never a deal without stock, never "no move"
// while a move exists, and the game always ends.
TEST_P(StrongAnswers, AreLegalInThePracticeGame) {
  const GameRun run = GetParam();
  strong::StrongSettings settings;
  settings.samples = 6;
  settings.candidates = 3;
  settings.sampling = run.sampling;
  settings.planClasses = run.planClasses;
  settings.lateStock = run.lateStock;
  settings.lateCandidates = 4;
  settings.lateSamples = 12;
  if (run.knownStockTerms) {
    settings.weights.emptyPerAceToCome = 20.0;
    settings.weights.noHigherToCome = 1.0;
    settings.weights.topNoHigherToCome = 2.0;
    settings.weights.cardPerDealLeft = 0.5;
  }
  strong::StrongPlayer player(settings);
  std::mt19937_64 rng(1515);
  const std::atomic<uint8_t> noAbort{0};
  int decisions = 0;
  for (uint64_t seed = 700; seed < 730; ++seed) {
    practice::Game game(seed);
    player.Reset();
    for (int step = 0; step < 400 && !game.IsOver(); ++step) {
      if (run.joinMidway && step < 3) {
        ASSERT_TRUE(game.Deal());  // dealt before the assistant started watching
        continue;
      }
      player.Observe(ReadingOf(game));
      if (static_cast<int>(rng() % 100) < run.randomStepPercent) {
        // A random legal move (or a deal), as a person taking over for a moment would play.
        strong::MoveBuffer moves;
        const int count = strong::ListMoves(FullPosition(game), moves);
        if (count > 0 && (rng() % 3 != 0 || !game.CanDeal())) {
          ASSERT_TRUE(PlayInGame(game, moves[rng() % static_cast<uint64_t>(count)]));
        } else {
          ASSERT_TRUE(game.Deal());
        }
        continue;
      }
      const strong::StrongDecision decision = player.Decide(&noAbort);
      ++decisions;
      ASSERT_FALSE(decision.aborted);
      if (decision.none) {
        ASSERT_FALSE(game.CanDeal()) << "seed " << seed << ": no answer while stock remains";
        ASSERT_FALSE(game.HasMove()) << "seed " << seed << ": no answer while a move exists";
        break;
      }
      if (decision.move.kind == MoveKind::kDeal) {
        ASSERT_TRUE(game.CanDeal()) << "seed " << seed << ": a deal without stock";
      }
      ASSERT_TRUE(PlayInGame(game, decision.move)) << "seed " << seed << " step " << step;
    }
    EXPECT_TRUE(game.IsOver()) << "seed " << seed;
  }
  EXPECT_GT(decisions, 200);
}

INSTANTIATE_TEST_SUITE_P(Games, StrongAnswers,
                         ::testing::Values(GameRun{"WatchedFromTheStart", false, 0},
                                           GameRun{"WithRandomSteps", false, 25},
                                           GameRun{"JoinedMidway", true, 10},
                                           GameRun{"PlannerAlone", false, 10, false},
                                           GameRun{"KnownStockTerms", false, 10, true, true},
                                           GameRun{"FewPlans", false, 10, true, false, 3},
                                           GameRun{"BestScoredAlone", false, 10, true, false, 0},
                                           GameRun{"LateDecisionsWeighedLonger", false, 10, true,
                                                   false, strong::StrongSettings{}.planClasses, 16},
                                           GameRun{"LateDecisionsLikeTheOthers", false, 10, true,
                                                   false, strong::StrongSettings{}.planClasses, 0},
                                           GameRun{"OnTwoThreads", false, 10, true, false,
                                                   strong::StrongSettings{}.planClasses,
                                                   strong::StrongSettings{}.lateStock, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every answer over a few watched games, with and without the best position of each plan among
// the weighed ones (the same decisions: each board is put to both players).
struct PlanAnswers {
  int differing = 0;
  int decisions = 0;
  std::vector<StrongMove> planned;
};

PlanAnswers AnswersWithPlans(const strong::StrongSettings& plans) {
  strong::StrongSettings byScore = plans;
  byScore.planClasses = 0;
  strong::StrongPlayer withPlans(plans);
  strong::StrongPlayer withoutPlans(byScore);
  const std::atomic<uint8_t> noAbort{0};
  PlanAnswers answers;
  for (uint64_t seed = 900; seed < 912; ++seed) {
    practice::Game game(seed);
    withPlans.Reset();
    withoutPlans.Reset();
    while (!game.IsOver()) {
      withPlans.Observe(ReadingOf(game));
      withoutPlans.Observe(ReadingOf(game));
      const strong::StrongDecision decision = withPlans.Decide(&noAbort);
      const strong::StrongDecision other = withoutPlans.Decide(&noAbort);
      if (decision.none) break;
      ++answers.decisions;
      answers.differing += decision.move == other.move ? 0 : 1;
      answers.planned.push_back(decision.move);
      EXPECT_TRUE(PlayInGame(game, decision.move)) << "seed " << seed;
    }
  }
  return answers;
}

// Weighing the best position of each plan reaches positions the best-scored ones leave out (some
// answers differ), and the answers still depend only on the boards and the seed.
TEST(StrongPlans, WeighOtherPositionsAndAnswerTheSameTwice) {
  strong::StrongSettings settings;
  settings.samples = 12;
  settings.candidates = 4;
  settings.switchMargin = 0;
  settings.lateSamples = 12;
  settings.lateMargin = 0;
  settings.planClasses = 4;
  const PlanAnswers first = AnswersWithPlans(settings);
  const PlanAnswers second = AnswersWithPlans(settings);
  EXPECT_GT(first.decisions, 100);
  EXPECT_GT(first.differing, 0);
  EXPECT_EQ(first.planned, second.planned);
}

// Decisions with few cards left in the stock weigh their positions on their own number of orders;
// the others (but the last deal's, which weighs every order) on the usual number.
TEST(StrongPlans, LateDecisionsWeighTheirOwnNumberOfOrders) {
  strong::StrongSettings settings;
  settings.samples = 5;
  settings.lateSamples = 17;
  settings.lateStock = 16;
  settings.decisionNodes = UINT64_MAX;  // every order is played
  strong::StrongPlayer player(settings);
  const std::atomic<uint8_t> noAbort{0};
  int early = 0;
  int late = 0;
  for (uint64_t seed = 950; seed < 956; ++seed) {
    practice::Game game(seed);
    player.Reset();
    while (!game.IsOver()) {
      player.Observe(ReadingOf(game));
      const int stockLeft = player.Memory().CurrentPosition().stockLeft;
      const uint64_t before = player.Stats().stockOrders;
      const strong::StrongDecision decision = player.Decide(&noAbort);
      if (decision.none) break;
      const uint64_t orders = player.Stats().stockOrders - before;
      if (orders > 0 && stockLeft > strong::kPiles) {
        const bool isLate = stockLeft <= settings.lateStock;
        EXPECT_EQ(orders, isLate ? 17u : 5u) << "seed " << seed << ", stock " << stockLeft;
        ++(isLate ? late : early);
      }
      ASSERT_TRUE(PlayInGame(game, decision.move)) << "seed " << seed;
    }
  }
  EXPECT_GT(early, 5);
  EXPECT_GT(late, 5);
}

// One decision's play-outs shared among threads: every board of a few watched games gets the same
// answer, after the same number of stock orders, from players on one, two and three threads. The
// work limit is low enough to end some decisions early, which must happen at the same point too.
TEST(StrongThreads, TheSameAnswerForTheSameSeedOnAnyNumberOfThreads) {
  strong::StrongSettings settings;
  settings.samples = 16;
  settings.candidates = 4;
  settings.lateSamples = 24;
  settings.decisionNodes = 60000;
  std::vector<std::unique_ptr<strong::StrongPlayer>> players;
  for (int threads = 1; threads <= 3; ++threads) {
    settings.threads = threads;
    players.push_back(std::make_unique<strong::StrongPlayer>(settings));
  }
  const std::atomic<uint8_t> noAbort{0};
  int weighed = 0;
  for (uint64_t seed = 960; seed < 966; ++seed) {
    practice::Game game(seed);
    for (auto& player : players) player->Reset();
    while (!game.IsOver()) {
      std::vector<strong::StrongDecision> decisions;
      for (auto& player : players) {
        player->Observe(ReadingOf(game));
        decisions.push_back(player->Decide(&noAbort));
      }
      for (std::size_t p = 1; p < players.size(); ++p) {
        ASSERT_EQ(decisions[p].move, decisions[0].move) << "seed " << seed << ", threads " << p + 1;
        ASSERT_EQ(decisions[p].none, decisions[0].none) << "seed " << seed;
        ASSERT_EQ(players[p]->Stats().stockOrders, players[0]->Stats().stockOrders)
            << "seed " << seed << ", threads " << p + 1;
      }
      if (decisions[0].none) break;
      ASSERT_TRUE(PlayInGame(game, decisions[0].move)) << "seed " << seed;
    }
  }
  weighed = static_cast<int>(players[0]->Stats().weighedDecisions);
  EXPECT_GT(weighed, 40);
  EXPECT_GT(players[0]->Stats().cutDecisions, 0u) << "no decision reached the work limit";
  EXPECT_LT(players[0]->Stats().cutDecisions, players[0]->Stats().weighedDecisions);
  for (std::size_t p = 1; p < players.size(); ++p) {
    EXPECT_EQ(players[p]->Stats().cutDecisions, players[0]->Stats().cutDecisions);
    EXPECT_EQ(players[p]->Stats().switchedDecisions, players[0]->Stats().switchedDecisions);
  }
}

strong::CardCode Card(int rank, int suit, bool marked = false) {
  return strong::MakeCard(rank, suit, marked);
}

TEST(SeenCards, ANewGameClearsWhatWasSeen) {
  strong::SeenCards memory;
  practice::Game first(41);
  memory.Observe(ReadingOf(first));
  EXPECT_TRUE(memory.WatchedFromStart());
  EXPECT_EQ(memory.UnseenCards().size(), 48u);
  EXPECT_EQ(memory.CurrentPosition().stockLeft, 48);
  // Play the first game to its end, always dealing first, then discarding.
  while (!first.IsOver()) {
    if (!first.Deal()) {
      strong::MoveBuffer moves;
      ASSERT_GT(strong::ListMoves(FullPosition(first), moves), 0);
      PlayInGame(first, moves[0]);
    }
    memory.Observe(ReadingOf(first));
  }
  ASSERT_GT(memory.ReadingsThisGame(), 12);
  EXPECT_TRUE(memory.UnseenCards().empty());

  // The next game's opening deal, in either order of games: everything starts again.
  for (uint64_t seed : {42u, 41u}) {
    practice::Game next(seed);
    memory.Observe(ReadingOf(next));
    EXPECT_EQ(memory.ReadingsThisGame(), 1) << seed;
    EXPECT_TRUE(memory.WatchedFromStart()) << seed;
    EXPECT_EQ(memory.UnseenCards().size(), 48u) << seed;
    for (int index = 0; index < strong::kDeckSize; ++index) {
      EXPECT_FALSE(memory.SeenLeaving(strong::CardAt(index))) << seed;
    }
    next.Deal();
    memory.Observe(ReadingOf(next));
    EXPECT_EQ(memory.ReadingsThisGame(), 2) << "a deal continues the game";
  }
}

TEST(SeenCards, JoiningMidwayIsKnown) {
  strong::SeenCards memory;
  practice::Game game(43);
  game.Deal();
  memory.Observe(ReadingOf(game));
  EXPECT_FALSE(memory.WatchedFromStart());
  EXPECT_GT(memory.CurrentPosition().stockLeft, 0);
}

TEST(SeenCards, RemembersCoveredMarkersAndBonusesEarnedWhileTheStockLasts) {
  const int spades = 0;
  const int hearts = 2;
  // The marked Ace of hearts goes from a pile of two onto an empty pile (and loses its marker):
  // a bonus, which the screen does not show while the deal control does.
  strong::SeenCards watched;
  strong::BoardReading before;
  before.dealShows = true;
  before.piles = {{{Card(5, spades), Card(14, hearts, true)}, {Card(9, hearts)}, {}, {}}};
  watched.Observe(before);
  strong::BoardReading after = before;
  after.piles = {{{Card(5, spades)}, {Card(9, hearts)}, {Card(14, hearts)}, {}}};
  watched.Observe(after);
  EXPECT_EQ(watched.CurrentPosition().bonuses, 1);

  // A marked Ace seen on top keeps its marker under the next deal's card.
  strong::SeenCards covered;
  strong::BoardReading top;
  top.dealShows = true;
  top.piles = {{{Card(14, spades, true)}, {Card(3, hearts)}, {Card(4, hearts)}, {Card(6, 1)}}};
  covered.Observe(top);
  strong::BoardReading dealt = top;
  dealt.piles[0].back() = Card(14, spades);  // covered: the reader cannot see its marker
  dealt.piles[0].push_back(Card(7, hearts));
  dealt.piles[1].push_back(Card(8, hearts));
  dealt.piles[2].push_back(Card(10, hearts));
  dealt.piles[3].push_back(Card(11, hearts));
  covered.Observe(dealt);
  const strong::Position position = covered.CurrentPosition();
  EXPECT_TRUE(strong::IsMarked(position.cards[0][0]));
  EXPECT_EQ(position.bonuses, 0);
  EXPECT_EQ(position.stockLeft, 44);
}

// The stock's cards (not their order) are known exactly when the game was watched from its
// start, and each deal takes the dealt cards out of them.
TEST(SeenCards, KnowTheStockCardsOnlyWhenWatchedFromTheStart) {
  for (const bool joinMidway : {false, true}) {
    practice::Game game(44);
    if (joinMidway) game.Deal();
    strong::SeenCards memory;
    for (int deals = 0; deals < 4; ++deals) {
      memory.Observe(ReadingOf(game));
      const strong::Position position = memory.CurrentPosition();
      uint64_t unseen = 0;
      for (strong::CardCode card : memory.UnseenCards()) {
        unseen |= uint64_t{1} << strong::CardIndex(card);
      }
      EXPECT_EQ(position.stockCards, joinMidway ? 0 : unseen) << deals;
      EXPECT_EQ(position.StockCardsKnown(), !joinMidway) << deals;
      if (!joinMidway) {
        // Dealing the stock's next cards in the engine's own position leaves the same cards as
        // the game does.
        strong::Position dealt = position;
        std::vector<strong::CardCode> next;
        for (const practice::PlayingCard& card : practice::MakeDeal(44)) {
          const strong::CardCode code = strong::MakeCard(card.rank, static_cast<int>(card.suit));
          if (((unseen >> strong::CardIndex(code)) & 1) != 0) next.push_back(code);
        }
        ASSERT_EQ(static_cast<int>(next.size()), position.stockLeft);
        strong::DealFrom(dealt, next.data());
        ASSERT_TRUE(game.Deal());
        memory.Observe(ReadingOf(game));
        EXPECT_EQ(dealt.stockCards, memory.CurrentPosition().stockCards) << deals;
      } else {
        ASSERT_TRUE(game.Deal());
      }
    }
  }
}

// A score term's row: setting the weight to 2 must add twice `added` to the position's score.
struct TermRow {
  double strong::StretchWeights::*weight;
  double added;  // per unit of weight
};

void ExpectTermsAdd(const strong::Position& position, std::initializer_list<TermRow> rows) {
  const strong::StretchWeights plain;
  for (const TermRow& row : rows) {
    strong::StretchWeights weights;
    weights.*row.weight = 2.0;
    EXPECT_DOUBLE_EQ(
        strong::StretchScore(position, weights) - strong::StretchScore(position, plain),
        2.0 * row.added);
  }
}

// The score's terms on the stock's known cards, each alone on a small position: what they add
// when the stock's cards are known, and nothing when not.
TEST(StretchScore, KnownStockTermsCountWhatIsStillToCome) {
  const int spades = 0;
  const int clubs = 1;
  const int hearts = 2;
  const int diamonds = 3;
  strong::Position position;
  // 4 of diamonds (nothing of diamonds to come) under the King of spades (the Ace to come); the
  // Jack and 5 of hearts under the Ace of hearts; an empty pile; the King of hearts on top (only
  // the Queen of hearts to come).
  position.Push(0, Card(4, diamonds));
  position.Push(0, Card(13, spades));
  position.Push(1, Card(11, hearts));
  position.Push(1, Card(5, hearts));
  position.Push(1, Card(14, hearts));
  position.Push(3, Card(13, hearts));
  position.stockLeft = 4;
  for (const strong::CardCode card :
       {Card(14, spades), Card(2, clubs), Card(3, clubs), Card(12, hearts)}) {
    position.stockCards |= uint64_t{1} << strong::CardIndex(card);
  }
  strong::Position unknown = position;
  unknown.stockCards = 0;
  const std::initializer_list<TermRow> rows = {
      {&strong::StretchWeights::emptyPerAceToCome, 0.25},  // one empty pile, 1 Ace in 4 cards
      {&strong::StretchWeights::noHigherToCome, -2.0},     // 4 of diamonds, King of hearts
      {&strong::StretchWeights::topNoHigherToCome, -1.0},  // King of hearts
      {&strong::StretchWeights::cardPerDealLeft, -6.0},    // 6 cards, 1 deal to come
  };
  ExpectTermsAdd(position, rows);
  // Nothing while the stock's cards are unknown.
  for (const TermRow& row : rows) ExpectTermsAdd(unknown, {{row.weight, 0.0}});
}

TEST(StretchScore, SameSuitPairsAndTermsPerDealToCome) {
  const int spades = 0;
  const int hearts = 2;
  const int diamonds = 3;
  strong::Position position;
  // Diamonds 4 and 7 in one pile (1 pair); four hearts, a marked Ace among them, in another
  // (6 pairs); an empty pile; the King of hearts alone (no pair across piles). One bonus held,
  // 8 cards still to come: 2 deals.
  position.Push(0, Card(4, diamonds));
  position.Push(0, Card(13, spades));
  position.Push(0, Card(7, diamonds));
  position.Push(1, Card(11, hearts));
  position.Push(1, Card(5, hearts));
  position.Push(1, Card(14, hearts, true));
  position.Push(1, Card(3, hearts));
  position.Push(3, Card(13, hearts));
  position.bonuses = 1;
  position.stockLeft = 8;
  ExpectTermsAdd(position,
                 {
                     {&strong::StretchWeights::sameSuitPair, -7.0},
                     {&strong::StretchWeights::emptyPerDealLeft, 2.0},   // 1 empty, 2 deals
                     {&strong::StretchWeights::bonusPerDealLeft, 2.0},   // 1 bonus, 2 deals
                     {&strong::StretchWeights::markedPerDealLeft, 2.0},  // 1 marked Ace
                 });
}

}  // namespace
}  // namespace morvane
