// The "Program options" dialog under Wine: its controls follow the options model, Cancel leaves
// the settings file alone, and OK writes what the controls show.
#include "gui/win32/options_dialog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/port.h"
#include "platform/win32/win32_platform.h"
#include "settings/app_settings.h"
#include "settings/config.h"
#include "settings/program_options.h"
#include "settings/program_paths.h"
#include "tests/win32_gui/message_script.h"
#include "tests/win32_gui/settings_file_test.h"

namespace morvane {
namespace {

using testing::FindDialog;
using testing::MessageScript;

constexpr int kAlwaysOnTop = 1043;
constexpr int kResumeAutoPlay = 1264;
constexpr int kKeepAwake = 1265;
constexpr int kAlwaysPlayAgain = 1042;
constexpr int kPlayTime = 1041;
constexpr int kSpeed = 1045;
constexpr int kSpeedGroup = 1001;
constexpr int kSoundOnStart = 1047;
constexpr int kSoundFile = 1040;
constexpr int kDefault = 1161;
constexpr int kStrongPlay = 1270;

std::string ItemText(HWND dialog, int id) {
  char text[128] = {};
  GetDlgItemTextA(dialog, id, text, sizeof(text));
  return text;
}

bool Checked(HWND dialog, int id) {
  return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

bool Enabled(HWND dialog, int id) {
  return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE;
}

LRESULT Selection(HWND dialog) {
  return SendDlgItemMessageA(dialog, kPlayTime, CB_GETCURSEL, 0, 0);
}

void Click(HWND dialog, int id) {
  SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

// The user drags the trackbar to `position`.
void MoveSpeed(HWND dialog, int position) {
  HWND trackbar = GetDlgItem(dialog, kSpeed);
  SendMessageA(trackbar, TBM_SETPOS, TRUE, position);
  SendMessageA(dialog, WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, position),
               reinterpret_cast<LPARAM>(trackbar));
}

std::string FileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

class OptionsDialogTest : public SettingsFileTest {};

TEST_F(OptionsDialogTest, PlayAgainAndPlayTimeFollowEachOtherAndCancelWritesNothing) {
  const std::string stored = "[AUTO-PLAY]\r\nAlwaysPlayAgain:=0\r\nPlayTime:=2\r\n";
  WriteSettings(stored);
  ProgramSettings() = LoadAppSettings(CConfig());
  MessageScript script;
  script.After(200, [&] {
    HWND dialog = FindDialog("Program options");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(SendDlgItemMessageA(dialog, kPlayTime, CB_GETCOUNT, 0, 0), 7);
    // The loader forced always play again on for a time limit.
    EXPECT_TRUE(Checked(dialog, kAlwaysPlayAgain));
    EXPECT_EQ(Selection(dialog), 2);
    EXPECT_TRUE(Enabled(dialog, kPlayTime));
    EXPECT_EQ(ItemText(dialog, kSpeedGroup), SpeedCaption(2));
    EXPECT_FALSE(Enabled(dialog, kSoundFile));  // play sound on startup is off

    Click(dialog, kAlwaysPlayAgain);
    EXPECT_FALSE(Checked(dialog, kAlwaysPlayAgain));
    EXPECT_EQ(Selection(dialog), 6);  // "Never Stop"
    EXPECT_FALSE(Enabled(dialog, kPlayTime));
    Click(dialog, kAlwaysPlayAgain);
    EXPECT_TRUE(Enabled(dialog, kPlayTime));
    EXPECT_EQ(Selection(dialog), 6);

    MoveSpeed(dialog, 7);
    EXPECT_EQ(ItemText(dialog, kSpeedGroup), "Play Speed        7  ");
    Click(dialog, kSoundOnStart);
    EXPECT_TRUE(Enabled(dialog, kSoundFile));
    Click(dialog, kDefault);
    EXPECT_EQ(SendDlgItemMessageA(dialog, kSpeed, TBM_GETPOS, 0, 0), 2);
    EXPECT_EQ(ItemText(dialog, kSpeedGroup), SpeedCaption(2));
    EXPECT_EQ(ItemText(dialog, kSoundFile), "Tamsel.wav");
    EXPECT_FALSE(Enabled(dialog, kSoundFile));
    Click(dialog, IDCANCEL);
  });
  EXPECT_FALSE(RunProgramOptionsDialog(GetModuleHandleA(nullptr), nullptr));
  EXPECT_FALSE(script.WatchdogFired());
  EXPECT_EQ(FileText(settingsFile_), stored);
}

TEST_F(OptionsDialogTest, OkWritesWhatTheControlsShow) {
  MessageScript script;
  script.After(200, [&] {
    HWND dialog = FindDialog("Program options");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(Checked(dialog, kAlwaysOnTop));
    Click(dialog, kAlwaysOnTop);
    EXPECT_FALSE(Checked(dialog, kStrongPlay));
    Click(dialog, kStrongPlay);
    EXPECT_TRUE(Checked(dialog, kResumeAutoPlay));
    Click(dialog, kResumeAutoPlay);
    EXPECT_TRUE(Checked(dialog, kKeepAwake));
    Click(dialog, kKeepAwake);
    MoveSpeed(dialog, 9);
    SendDlgItemMessageA(dialog, kPlayTime, CB_SETCURSEL, 3, 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(kPlayTime, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, kPlayTime)));
    SetDlgItemTextA(dialog, kSoundFile, "chime.wav");
    Click(dialog, IDOK);
  });
  EXPECT_TRUE(RunProgramOptionsDialog(GetModuleHandleA(nullptr), nullptr));
  EXPECT_FALSE(script.WatchdogFired());
  const AppSettings written = LoadAppSettings(CConfig());
  EXPECT_FALSE(written.AlwaysOnTop);
  EXPECT_EQ(written.PlaySpeed, 9);
  EXPECT_EQ(written.PlayTime, 3);
  EXPECT_TRUE(written.AlwaysPlayAgain);
  EXPECT_EQ(written.SoundFile, "chime.wav");
  EXPECT_TRUE(written.StrongPlay);
  EXPECT_FALSE(written.ResumeAutoPlay);
  EXPECT_FALSE(written.KeepAwake);
}

TEST_F(OptionsDialogTest, SecondRequestWhileOpenDoesNotOpenAnother) {
  MessageScript script;
  bool nested = true;
  script.After(200, [&] {
    HWND dialog = FindDialog("Program options");
    ASSERT_NE(dialog, nullptr);
    nested = RunProgramOptionsDialog(GetModuleHandleA(nullptr), nullptr);
    Click(dialog, IDCANCEL);
  });
  EXPECT_FALSE(RunProgramOptionsDialog(GetModuleHandleA(nullptr), nullptr));
  EXPECT_FALSE(nested);
  EXPECT_FALSE(script.WatchdogFired());
}

}  // namespace
}  // namespace morvane
