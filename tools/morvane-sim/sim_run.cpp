#include "tools/morvane-sim/sim_run.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "app/command_ids.h"
#include "app/player_dlg.h"
#include "app/program_state.h"
#include "app/status_texts.h"
#include "engine/board_notation.h"
#include "engine/engine_state.h"
#include "engine/play_flags.h"
#include "engine/tick_clock.h"
#include "imaging/bmp_file.h"
#include "imaging/capture.h"
#include "input/input_random.h"
#include "platform/port.h"
#include "platform/sim/sim_browser.h"
#include "platform/sim/sim_platform.h"
#include "settings/app_settings.h"
#include "tools/morvane-sim/deferred_worker.h"
#include "tools/morvane-sim/page_picture.h"
#include "tools/morvane-sim/sim_dialog_view.h"
#include "ui/bitmap_canvas.h"

namespace morvane {
namespace {

constexpr Color kWallpaper = MakeColor(0, 90, 160);
constexpr int32_t kProgressEvery = 50;
// The logical pixels per inch of the simulated screen, horizontal plus vertical (96 per inch).
constexpr int32_t kDpiSum = 192;
// The local date-time the dialog sees at the start of a run, in seconds; it follows virtual time.
constexpr int64_t kWallClockStart = 1700000000;
// How long the run watches the game at most before auto-play is switched on.
constexpr uint64_t kLongestWatchMs = 30000;
// The message loop runs in slices of this much virtual time between the run's own checks.
constexpr uint64_t kSliceMs = 1000;
// With the real worker thread, how long one engine poll waits for it (real time).
constexpr auto kRealPollWait = std::chrono::milliseconds(20);
// The one move list that performs the engine's ready move.
constexpr int32_t kReadyMoveCode = 13;
// The board display's picture size when saved.
constexpr Size kBoardPictureSize{220, 180};

uint32_t VirtualTick() {
  return Port().TickCount();
}

void ResetProgramState() {
  ResetProgramWideState();
  DropDeferredWorker();
}

std::string Seconds(uint64_t ms) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1fs", static_cast<double>(ms) / 1000.0);
  return text;
}

bool AutoPlayOn() {
  return GlobalPlayFlags().autoPlay;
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
      SimDialogView view(desktop_, [this] { BeforeTimer(); });
      CPlayerDlg dialog(view, nullptr);
      view.Attach(&dialog);
      dialog_ = &dialog;
      PlayGames();
      if (AutoPlayOn()) dialog.ToggleAutoPlay();
      dialog.OnClose();
      FinishResult();
      view.Attach(nullptr);
      dialog_ = nullptr;
    }
    browser_ = nullptr;
    return result_;
  }

 private:
  void PlayGames() {
    // The dialog starts as it does for a user. The simulated program has no settings file, so
    // every setting has its default: play speed 2, always play again, no time limit.
    dialog_->SetWallClock([this] { return kWallClockStart + static_cast<int64_t>(Now() / 1000); });
    CPlayerDlg::Observer observer;
    observer.gameCounted = [this](int32_t games, bool won) { OnGameCounted(games, won); };
    observer.played = [this](const MoveList& list) { OnPlayed(list); };
    dialog_->SetObserver(std::move(observer));
    dialog_->OnInitDialog(
        Rect{0, 0, SimDialogView::kWindowRect.Width(), SimDialogView::kWindowRect.Height()});
    dialog_->OnInitDialog(kDpiSum);
    if (options_.strongEngine) {
      LaunchOptions launch;
      launch.strongPlay = true;
      dialog_->ApplyLaunchOptions(launch);
    }
    // The dialog seeded the mouse jitter from the clock; the run takes the seed instead, so that
    // other seeds play other clicks as well as other games.
    GlobalInputRandom().Seed(static_cast<uint32_t>(options_.seed));

    // The dialog took the foreground at start-up (always on top); the user goes back to the
    // browser, whose zoom the reader resets only while it is in front.
    desktop_.SetForegroundWindow(browser_->Frame());
    // As a user does: the assistant watches the game for a while (the browser's zoom is reset and
    // its page area checked meanwhile), then AutoPlay is pressed.
    if (!WatchUntilSettled()) {
      Fail("the game was not found on the simulated desktop");
      return;
    }
    dialog_->OnCommand(cmd::kAutoPlay);
    if (!AutoPlayOn()) {
      Fail("AutoPlay did not start");
      return;
    }
    lastChangeMs_ = gameStartMs_ = Now();
    while (AutoPlayOn() && failure_.empty()) {
      desktop_.RunMessageLoop(kSliceMs);
      CheckProgress();
    }
    // Auto-play stops by itself only at the end of the last game.
    if (failure_.empty() && dialog_->Stats().Games() < options_.games) {
      Fail("auto-play stopped after " + std::to_string(dialog_->Stats().Games()) + " games");
    }
  }

  uint64_t Now() const { return desktop_.Clock().Elapsed(); }

  // True once the game is ready and the zoom reset sent (the reader never zooms during auto-play).
  bool WatchUntilSettled() {
    const LocateState& state = GlobalLocateState();
    while (Now() < kLongestWatchMs) {
      desktop_.RunMessageLoop(interval::kMonitorMs);
      if (dialog_->Screen().IsReady() && !state.zoomResetPending) return true;
    }
    return false;
  }

  // The engine's worker gets its turn before each timer message: in the deferred mode the search
  // runs there, with the real thread the poll gives it some real time to finish.
  void BeforeTimer() {
    if (!options_.realThreads) {
      RunDeferredWorker();
      return;
    }
    const auto until = std::chrono::steady_clock::now() + kRealPollWait;
    while (EngineGlobals().searchRunning.load(std::memory_order_acquire) != 0 &&
           std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }

  void OnPlayed(const MoveList& list) {
    for (const int32_t code : list) {
      if (code == kReadyMoveCode) ++moves_;
    }
  }

  void OnGameCounted(int32_t number, bool won) {
    const practice::Session& session = browser_->CurrentSession();
    if (!options_.quiet) {
      out_ << "game " << number << ": " << (won ? "won" : "lost") << " moves=" << moves_
           << " virtual=" << Seconds(Now() - gameStartMs_) << "\n";
    }
    moves_ = 0;
    gameStartMs_ = Now();
    if (!options_.picturesDir.empty()) SavePictures(number);

    const GameStats& stats = dialog_->Stats();
    if (session.GamesPlayed() != stats.Games() || session.GamesWon() != stats.Wins() ||
        session.LastGameWon() != won) {
      Fail("game " + std::to_string(number) + ": the dialog counts " +
           std::to_string(stats.Games()) + " games, " + std::to_string(stats.Wins()) +
           " wins (last " + (won ? "won" : "lost") + "); the practice game counts " +
           std::to_string(session.GamesPlayed()) + " games, " + std::to_string(session.GamesWon()) +
           " wins (last " + (session.LastGameWon() ? "won" : "lost") + ")");
      return;
    }
    if (!options_.quiet && number % kProgressEvery == 0 && number < options_.games) {
      progress_ << "morvane-sim: " << number << "/" << options_.games << " games, " << stats.Wins()
                << " wins, virtual " << Seconds(Now()) << "\n";
    }
    // The last game: auto-play stops on this end-of-game screen instead of playing on, as it does
    // when the play-time limit has run out.
    if (number >= options_.games) ProgramSettings().AlwaysPlayAgain = false;
  }

  void SavePictures(int32_t number) {
    char page[32];
    char board[32];
    std::snprintf(page, sizeof page, "game-%05d.bmp", static_cast<int>(number));
    std::snprintf(board, sizeof board, "board-%05d.bmp", static_cast<int>(number));
    const std::filesystem::path folder(options_.picturesDir);
    const std::string pagePath = (folder / page).string();
    if (!SavePagePicture(desktop_, *browser_, pagePath)) Fail("cannot write " + pagePath);
    BitmapCanvas canvas(kBoardPictureSize);
    dialog_->Display().Paint(canvas, ProgramSettings().AlwaysHint);
    const std::string boardPath = (folder / board).string();
    if (!SaveBmp24(canvas.Pixels(), boardPath)) Fail("cannot write " + boardPath);
  }

  // The game moves on when what is read changes: the text, the piles or the bonus count.
  void CheckProgress() {
    if (!failure_.empty()) return;
    const SharedBoardState& shared = SharedBoard();
    std::string seen = dialog_->Screen().PreviousText() + " " +
                       FormatBoardNotation(shared.readPiles, false, 0) + " " +
                       std::to_string(shared.readBonusCount);
    const uint64_t now = Now();
    if (seen != lastSeen_) {
      lastSeen_ = std::move(seen);
      lastChangeMs_ = now;
    }
    const std::string game = "game " + std::to_string(dialog_->Stats().Games() + 1);
    if (now - lastChangeMs_ > kStuckAfterMs) {
      Fail(game + " is stuck: nothing read has changed for " + Seconds(now - lastChangeMs_) +
           " of virtual time (screen " + std::to_string(GlobalLocateState().screenId) +
           ", last read " + lastSeen_ + ", state " + dialog_->StatusText(kStateCell) + ")");
    } else if (now - gameStartMs_ > kLongestGameMs) {
      Fail(game + " is not over after " + Seconds(now - gameStartMs_) + " of virtual time");
    }
  }

  void Fail(const std::string& why) {
    if (failure_.empty()) failure_ = why;
  }

  void FinishResult() {
    const practice::Session& session = browser_->CurrentSession();
    result_.games = dialog_->Stats().Games();
    result_.wins = dialog_->Stats().Wins();
    result_.sessionGames = session.GamesPlayed();
    result_.sessionWins = session.GamesWon();
    result_.virtualMs = Now();
    if (failure_.empty() &&
        (result_.games != result_.sessionGames || result_.wins != result_.sessionWins)) {
      failure_ = "the dialog counts " + std::to_string(result_.games) + " games, " +
                 std::to_string(result_.wins) + " wins; the practice game " +
                 std::to_string(result_.sessionGames) + " games, " +
                 std::to_string(result_.sessionWins) + " wins";
    }
    if (failure_.empty() && (dialog_->StatusText(kGamesCell) != GamesText(result_.games) ||
                             dialog_->StatusText(kWinsCell) != WinsText(result_.wins))) {
      failure_ = "the status cells show '" + dialog_->StatusText(kGamesCell) + "' and '" +
                 dialog_->StatusText(kWinsCell) + "'";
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
  CPlayerDlg* dialog_ = nullptr;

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
