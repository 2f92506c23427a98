#include "app/program_state.h"

#include "engine/board.h"
#include "engine/engine_state.h"
#include "engine/play_flags.h"
#include "engine/tick_clock.h"
#include "imaging/capture.h"
#include "input/input_random.h"
#include "screen/game_screen.h"
#include "settings/app_settings.h"
#include "settings/save_failure_notice.h"

namespace morvane {

void ResetProgramWideState() {
  EngineGlobals().Reset();
  GlobalLocateState().Reset();
  SharedBoard().Reset();
  Imaging().Reset();
  GlobalPlayFlags().Reset();
  GlobalInputRandom().Reset();
  ProgramSettings() = AppSettings{};
  ResetSettingsSaveFailureNotice();
  SetTickSource(nullptr);
}

}  // namespace morvane
