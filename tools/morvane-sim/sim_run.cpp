#include "tools/morvane-sim/sim_run.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "engine/board_notation.h"
#include "engine/engine.h"
#include "engine/engine_state.h"
#include "engine/play_flags.h"
#include "engine/tick_clock.h"
#include "imaging/capture.h"
#include "input/input_random.h"
#include "platform/port.h"
#include "platform/sim/sim_browser.h"
#include "platform/sim/sim_platform.h"
#include "screen/game_screen.h"
#include "tools/morvane-sim/auto_play_loop.h"
#include "tools/morvane-sim/deferred_worker.h"
#include "tools/morvane-sim/game_tally.h"
#include "tools/morvane-sim/page_picture.h"

namespace morvane {
namespace {

constexpr int32_t kPlaySpeed = 2;
constexpr Color kWallpaper = MakeColor(0, 90, 160);
constexpr int32_t kProgressEvery = 50;
// The dialog's monitor tick, which watches the game before auto-play is switched on.
constexpr uint32_t kMonitorTimer = 104;
constexpr uint32_t kMonitorTickMs = 500;
// How long the run watches the game at most before auto-play is switched on.
constexpr uint64_t kLongestWatchMs = 30000;
// The message loop runs in slices of this much virtual time between the run's own checks.
constexpr uint64_t kSliceMs = 1000;
// With the real worker thread, how long one engine poll waits for it (real time).
constexpr auto kRealPollWait = std::chrono::milliseconds(20);

uint32_t VirtualTick() {
  return Port().TickCount();
}

void ResetProgramState() {
  EngineGlobals().Reset();
  DropDeferredWorker();
  GlobalLocateState().Reset();
  SharedBoard().Reset();
  Imaging().Reset();
  GlobalPlayFlags().Reset();
  GlobalInputRandom().Reset();
  SetTickSource(nullptr);
}

std::string Seconds(uint64_t ms) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1fs", static_cast<double>(ms) / 1000.0);
  return text;
}

class SimRunner {
 public:
  SimRunner(const SimOptions& options, std::ostream& out, std::ostream& progress)
      : options_(options),
        out_(out),
        progress_(progress),
        desktop_(kSimDesktopWidth, kSimDesktopHeight),
        scoped_(desktop_) {
    ResetProgramState();
    GlobalInputRandom().Seed(static_cast<uint32_t>(options.seed));
    SetTickSource(&VirtualTick);
    EngineGlobals().startWorker = options.realThreads ? &StartWorkerThread : &DeferWorker;
    desktop_.Screen().Fill(kWallpaper);
  }

  ~SimRunner() { ResetProgramState(); }

  SimRunResult Run() {
    SimBrowserOptions browserOptions;
    browserOptions.session.firstSeed = options_.seed;
    browserOptions.session.startOnSitePage = false;
    browserOptions.session.overlayEvery = options_.overlayEvery;
    browserOptions.session.overlayButtons = {practice::OverlayButton::kContinue,
                                             practice::OverlayButton::kContinueGame,
                                             practice::OverlayButton::kBackToGame};
    SimBrowser browser(desktop_, browserOptions);
    browser_ = &browser;
    {
      GameScreen screen;
      Engine engine;
      screen_ = &screen;
      AutoPlayLoop loop(screen, engine, kPlaySpeed, MakeHooks());
      loop_ = &loop;
      PlayGames();
      loop_ = nullptr;
      screen_ = nullptr;
    }
    FinishResult();
    browser_ = nullptr;
    return result_;
  }

 private:
  AutoPlayLoop::Hooks MakeHooks() {
    AutoPlayLoop::Hooks hooks;
    hooks.onStepRead = [this](const BoardText& text) { OnStepRead(text); };
    hooks.onWaitRead = [this](const BoardText& text) { NoteProgress(text); };
    hooks.onPoll = [this] { OnPoll(); };
    hooks.onPlayed = [this](const MoveList& list) { OnPlayed(list); };
    return hooks;
  }

  void PlayGames() {
    // As a user does: the assistant watches the game for a while (the browser's zoom is reset
    // and its page area checked meanwhile), then auto-play is switched on.
    ArmMonitorTick();
    const bool watched = WatchUntilSettled();
    if (!watched || !loop_->Start()) {
      Port().KillTimer(kMonitorTimer);
      Fail("the game was not found on the simulated desktop");
      return;
    }
    lastChangeMs_ = gameStartMs_ = Now();
    while (loop_->Running()) {
      desktop_.RunMessageLoop(kSliceMs);
      CheckProgress();
    }
    Port().KillTimer(kMonitorTimer);
    // Auto-play stops by itself only after the last game; a failure has been told already.
    if (failure_.empty() && tally_.Games() < options_.games) {
      Fail("auto-play stopped after " + std::to_string(tally_.Games()) + " games");
    }
  }

  uint64_t Now() const { return desktop_.Clock().Elapsed(); }

  void ArmMonitorTick() {
    Port().ArmTimer(kMonitorTimer, kMonitorTickMs, [this] { MonitorTick(); });
  }

  // The monitor tick as the dialog runs it: locate the game when it is not ready; while
  // auto-play is off, read the board and count.
  void MonitorTick() {
    Port().KillTimer(kMonitorTimer);
    if (screen_->IsReady() || screen_->LocateGame()) {
      if (!loop_->Running()) OnStepRead(screen_->ReadBoardText());
    }
    ArmMonitorTick();
  }

  // True once the game is ready and the browser's adjustments are done: the zoom reset sent and
  // the page renderer seen, which the reader needs to name the site overlay later.
  bool WatchUntilSettled() {
    const LocateState& state = GlobalLocateState();
    while (Now() < kLongestWatchMs) {
      desktop_.RunMessageLoop(kMonitorTickMs);
      if (screen_->IsReady() && !state.zoomResetPending && state.rendererWindow != kNoWindow) {
        return true;
      }
    }
    return false;
  }

  // Every read of a play step is counted as the dialog's counters count it.
  void OnStepRead(const BoardText& text) {
    NoteProgress(text);
    const GameTally::Event event =
        tally_.Observe(text, screen_->IsForeground(), GlobalLocateState().winMark);
    if (event != GameTally::Event::kNone) OnGameCounted(event == GameTally::Event::kWon);
  }

  // The game moves on when what is read changes: the text, the piles or the bonus count.
  void NoteProgress(const BoardText& text) {
    const SharedBoardState& shared = SharedBoard();
    std::string seen = text + " " + FormatBoardNotation(shared.readPiles, false, 0) + " " +
                       std::to_string(shared.readBonusCount);
    if (seen != lastSeen_) {
      lastSeen_ = std::move(seen);
      lastChangeMs_ = Now();
    }
  }

  void OnPoll() {
    if (!options_.realThreads) {
      RunDeferredWorker();
      return;
    }
    // Virtual time stands still while the worker runs on its own thread; give it real time.
    const auto until = std::chrono::steady_clock::now() + kRealPollWait;
    while (EngineGlobals().searchRunning.load(std::memory_order_acquire) != 0 &&
           std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }

  void OnPlayed(const MoveList& list) {
    for (const int32_t code : list) {
      if (code == 13) ++moves_;
    }
  }

  void OnGameCounted(bool won) {
    const practice::Session& session = browser_->CurrentSession();
    const int32_t number = tally_.Games();
    if (!options_.quiet) {
      out_ << "game " << number << ": " << (won ? "won" : "lost") << " moves=" << moves_
           << " virtual=" << Seconds(Now() - gameStartMs_) << "\n";
    }
    moves_ = 0;
    gameStartMs_ = Now();
    if (!options_.picturesDir.empty()) SavePicture(number);

    if (session.GamesPlayed() != tally_.Games() || session.GamesWon() != tally_.Wins() ||
        session.LastGameWon() != won) {
      Fail("game " + std::to_string(number) + ": read " + std::to_string(tally_.Games()) +
           " games, " + std::to_string(tally_.Wins()) + " wins (last " + (won ? "won" : "lost") +
           "); the practice game counts " + std::to_string(session.GamesPlayed()) + " games, " +
           std::to_string(session.GamesWon()) + " wins (last " +
           (session.LastGameWon() ? "won" : "lost") + ")");
      return;
    }
    if (!options_.quiet && number % kProgressEvery == 0 && number < options_.games) {
      progress_ << "morvane-sim: " << number << "/" << options_.games << " games, " << tally_.Wins()
                << " wins, virtual " << Seconds(Now()) << "\n";
    }
    // The last game: auto-play stops on this end-of-game screen instead of playing on.
    if (number >= options_.games) loop_->SetAlwaysPlayAgain(false);
  }

  void SavePicture(int32_t number) {
    char name[32];
    std::snprintf(name, sizeof name, "game-%05d.bmp", static_cast<int>(number));
    const std::string path = (std::filesystem::path(options_.picturesDir) / name).string();
    if (!SavePagePicture(desktop_, *browser_, path)) Fail("cannot write " + path);
  }

  void CheckProgress() {
    if (!failure_.empty()) return;
    const uint64_t now = Now();
    const std::string game = "game " + std::to_string(tally_.Games() + 1);
    if (now - lastChangeMs_ > kStuckAfterMs) {
      Fail(game + " is stuck: nothing read has changed for " + Seconds(now - lastChangeMs_) +
           " of virtual time (screen " + std::to_string(GlobalLocateState().screenId) +
           ", last read " + lastSeen_ + ")");
    } else if (now - gameStartMs_ > kLongestGameMs) {
      Fail(game + " is not over after " + Seconds(now - gameStartMs_) + " of virtual time");
    }
  }

  void Fail(const std::string& why) {
    if (failure_.empty()) failure_ = why;
    if (loop_ != nullptr) loop_->Stop();
  }

  void FinishResult() {
    const practice::Session& session = browser_->CurrentSession();
    result_.games = tally_.Games();
    result_.wins = tally_.Wins();
    result_.sessionGames = session.GamesPlayed();
    result_.sessionWins = session.GamesWon();
    result_.virtualMs = Now();
    if (failure_.empty() &&
        (result_.games != result_.sessionGames || result_.wins != result_.sessionWins)) {
      failure_ = "the reads count " + std::to_string(result_.games) + " games, " +
                 std::to_string(result_.wins) + " wins; the practice game " +
                 std::to_string(result_.sessionGames) + " games, " +
                 std::to_string(result_.sessionWins) + " wins";
    }
    result_.failure = failure_;
    result_.ok = failure_.empty();
  }

  const SimOptions& options_;
  std::ostream& out_;
  std::ostream& progress_;
  SimPlatform desktop_;
  ScopedPlatform scoped_;
  SimBrowser* browser_ = nullptr;
  GameScreen* screen_ = nullptr;
  AutoPlayLoop* loop_ = nullptr;

  GameTally tally_;
  int32_t moves_ = 0;
  uint64_t gameStartMs_ = 0;
  uint64_t lastChangeMs_ = 0;
  std::string lastSeen_;
  std::string failure_;
  SimRunResult result_;
};

}  // namespace

SimRunResult RunSimulation(const SimOptions& options, std::ostream& out, std::ostream& progress) {
  SimRunner runner(options, out, progress);
  return runner.Run();
}

}  // namespace morvane
