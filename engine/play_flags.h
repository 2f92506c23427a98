// The control loop's play flags. The control loop owns and writes them; the engine and move
// execution read them. All of them live on the dialog's thread.
#pragma once

namespace morvane {

struct PlayFlags {
  bool autoPlay = false;        // auto-play is running
  bool singleMoveMode = false;  // auto-play was started by Play Hint and ends after one move list

  void Reset() { *this = PlayFlags{}; }
};

// The one PlayFlags of the program.
PlayFlags& GlobalPlayFlags();

}  // namespace morvane
