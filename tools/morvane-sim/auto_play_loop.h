// Auto-play on window timers, as the main dialog runs it: the play tick reads the board, asks the
// engine and plays its answer; while the engine searches, the play wait polls every 20 ms and
// plays the move once the search has finished. Both timers are killed at the start of their
// handler and armed again at its end, so a slow step never lets ticks pile up.
//
// Only auto-play is here, with "always play again" as a switch; the rest of the dialog (monitor
// tick, hints, foreground keeper, activity watch, play-time limit) is not. What the dialog does
// with each read (counters, board display) and each list it plays goes to the hooks.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/engine.h"
#include "screen/game_screen.h"

namespace morvane {

class AutoPlayLoop {
 public:
  static constexpr uint32_t kPlayTimer = 105;
  static constexpr uint32_t kPlayWaitTimer = 112;
  static constexpr uint32_t kFirstPlayTickMs = 500;
  static constexpr uint32_t kPlayTickUnitMs = 301;
  static constexpr uint32_t kEnginePollMs = 20;

  struct Hooks {
    // Every board read of a play step, before anything is played (the dialog's counters).
    std::function<void(const BoardText&)> onStepRead;
    // Every board read of the play wait (not counted, but it shows the game moving).
    std::function<void(const BoardText&)> onWaitRead;
    // Each engine poll, before searchRunning is looked at.
    std::function<void()> onPoll;
    // Each list handed to GameScreen::PlayActions.
    std::function<void(const MoveList&)> onPlayed;
  };

  AutoPlayLoop(GameScreen& screen, Engine& engine, int32_t playSpeed, Hooks hooks);
  ~AutoPlayLoop();
  AutoPlayLoop(const AutoPlayLoop&) = delete;
  AutoPlayLoop& operator=(const AutoPlayLoop&) = delete;

  // Switches auto-play on when the game can be located; false (and nothing armed) otherwise.
  bool Start();
  // Switches auto-play off: no further play tick; a running play wait ends without playing.
  void Stop();
  bool Running() const;
  // With "always play again" off, auto-play stops at the next end-of-game screen it reads.
  void SetAlwaysPlayAgain(bool on) { alwaysPlayAgain_ = on; }
  // No play step is waiting for the engine.
  bool Ready() const { return ready_; }

  // The timers' handlers.
  void PlayTick();
  void PlayWait();

 private:
  // One step of auto-play: read, ask the engine, play its answer or start waiting for it.
  void PlayStep();
  void ArmPlayTick(uint32_t ms);

  GameScreen& screen_;
  Engine& engine_;
  int32_t playSpeed_;
  Hooks hooks_;
  bool ready_ = true;
  bool alwaysPlayAgain_ = true;
};

}  // namespace morvane
