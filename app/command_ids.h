// The command ids of the main dialog: its four buttons, the board display control, the menu bar
// (129), the tray menu (137), and the tray icon's callback message and id. Every front-end routes
// these ids to CPlayerDlg::OnCommand.
#pragma once

#include <cstdint>

#include "ui/bitmap_button.h"

namespace morvane::cmd {

// The buttons share their ids with the skinned dialog's bitmap buttons.
constexpr uint32_t kAutoPlay = kAutoPlayButton, kShowHint = kShowHintButton,
                   kPlayHint = kPlayHintButton, kCollapse = kCollapseButton;
static_assert(kAutoPlay == 1003 && kShowHint == 1004 && kPlayHint == 1005 && kCollapse == 1006);

constexpr uint32_t kBoardDisplay = 1009;  // the static control that shows the board

constexpr uint32_t kProgramOptions = 32771, kRequestFeature = 32772, kRoomQuelvo = 32778,
                   kAbout = 32774, kWebsite = 32775, kInstructions = 32781,
                   kSubmitBugReport = 32777, kTrayRestore = 32789, kTrayOptions = 32791,
                   kAppExit = 57665;

constexpr uint32_t kTrayCallbackMessage = 1049;  // WM_USER + 25
constexpr uint32_t kTrayIconId = 1;

}  // namespace morvane::cmd
