#include "engine/play_flags.h"

namespace morvane {

PlayFlags& GlobalPlayFlags() {
  static PlayFlags flags;
  return flags;
}

}  // namespace morvane
