// The options dialog's logic: opening, the check and list rules, Default, Cancel, and OK's writes.
#include "settings/program_options.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/engine_state.h"
#include "platform/port.h"
#include "platform/sim/sim_platform.h"
#include "settings/program_paths.h"
#include "tests/settings/settings_text.h"

namespace morvane {
namespace {

using testing_support::ReadBytes;
using testing_support::ScratchFolder;
using testing_support::WithNewFileNewlines;
using testing_support::WriteBytes;

class OptionsDialog : public ::testing::Test {
 protected:
  CProgramOptions& Open(const std::string& fileText) {
    WriteBytes(path_, fileText);
    settings_ = LoadAppSettings(config_);
    options_.Initialize();
    return options_;
  }

  ScratchFolder folder_;
  std::string path_ = folder_.File("Tamsel.ini");
  CConfig config_{path_};
  AppSettings settings_;
  CProgramOptions options_{settings_};
};

TEST_F(OptionsDialog, OpensWithTheLoadedValuesAndEnabledStates) {
  const ProgramOptionsView& v =
      Open(
          "[AUTO-PLAY]\nPlayTime:=2\nAlwaysPlayAgain:=0\n[SPEED]\nPlaySpeed:=7\n"
          "[SOUND]\nPlaySoundOnStart2:=1\nSoundFile:=bell.wav\n")
          .View();
  EXPECT_TRUE(v.alwaysPlayAgain);  // forced by the loader
  EXPECT_EQ(v.playTimeSelection, 2);
  EXPECT_EQ(kPlayTimeItems[static_cast<std::size_t>(v.playTimeSelection)], "4 hour");
  EXPECT_TRUE(v.playTimeListEnabled);
  EXPECT_EQ(v.speed, 7);
  EXPECT_EQ(v.speedCaption, "Play Speed        7  ");
  EXPECT_TRUE(v.playSoundOnStart);
  EXPECT_TRUE(v.soundControlsEnabled);
  EXPECT_EQ(v.soundFile, "bell.wav");
  EXPECT_TRUE(v.alwaysHint);
  EXPECT_TRUE(v.alwaysOnTop);
  EXPECT_FALSE(v.minimizeToTray);
}

TEST_F(OptionsDialog, OpeningClampsAnOutOfRangeSpeedInTheRecordToo) {
  settings_.PlaySpeed = 42;
  settings_.PlayTime = 9;
  settings_.PlaySoundOnStart = false;
  options_.Initialize();
  EXPECT_EQ(settings_.PlaySpeed, 2);
  EXPECT_EQ(options_.View().speed, 2);
  EXPECT_EQ(options_.View().playTimeSelection, -1);  // no such item
  EXPECT_FALSE(options_.View().soundControlsEnabled);
}

TEST_F(OptionsDialog, PlayAgainAndPlayTimeRules) {
  Open("[AUTO-PLAY]\nPlayTime:=3\n");
  options_.PlayAgainCheckChanged(false);
  EXPECT_EQ(options_.View().playTimeSelection, 6);  // "Never Stop"
  EXPECT_FALSE(options_.View().playTimeListEnabled);

  options_.PlayAgainCheckChanged(true);
  EXPECT_TRUE(options_.View().playTimeListEnabled);
  EXPECT_EQ(options_.View().playTimeSelection, 6);

  options_.PlayTimeSelected(3);  // "8 hour"
  EXPECT_TRUE(options_.View().alwaysPlayAgain);
  EXPECT_EQ(options_.View().playTimeSelection, 3);

  // Choosing an item while the box is off turns it on (the list is then disabled in the window).
  options_.PlayAgainCheckChanged(false);
  options_.PlayTimeSelected(1);
  EXPECT_TRUE(options_.View().alwaysPlayAgain);
}

TEST_F(OptionsDialog, SoundCheckEnablesTheSoundControls) {
  Open("");
  EXPECT_FALSE(options_.View().soundControlsEnabled);
  options_.SoundCheckChanged(true);
  EXPECT_TRUE(options_.View().soundControlsEnabled);
  options_.SoundCheckChanged(false);
  EXPECT_FALSE(options_.View().soundControlsEnabled);
}

TEST_F(OptionsDialog, SpeedCaptionFollowsTheTrackbar) {
  Open("");
  EXPECT_EQ(options_.View().speedCaption, "Play Speed        2  ");
  for (const auto& [position, shown] : {std::pair{7, 7}, {10, 10}, {1, 1}, {0, 1}, {15, 10}}) {
    options_.SpeedChanged(position);
    EXPECT_EQ(options_.View().speed, shown);
    EXPECT_EQ(options_.View().speedCaption, "Play Speed        " + std::to_string(shown) + "  ");
  }
}

TEST_F(OptionsDialog, DefaultThenCancelChangesNothing) {
  const std::string text =
      "[SPEED]\nPlaySpeed:=9\n[GENERAL]\nAlwaysHint:=0\nMinimizeToTray:=1\nAlwaysOnTop:=0\n"
      "[AUTO-PLAY]\nAlwaysPlayAgain:=1\nPlayTime:=1\nResumeAutoPlay:=0\nKeepAwake:=0\n"
      "[SOUND]\nPlaySoundOnStart2:=1\nSoundFile:=x.wav\n";
  Open(text);
  EXPECT_FALSE(options_.View().resumeAutoPlay);
  EXPECT_FALSE(options_.View().keepAwake);
  const AppSettings before = settings_;
  options_.Default();
  const ProgramOptionsView& v = options_.View();
  EXPECT_TRUE(v.alwaysHint);
  EXPECT_FALSE(v.minimizeToTray);
  EXPECT_TRUE(v.alwaysOnTop);
  EXPECT_TRUE(v.alwaysPlayAgain);
  EXPECT_FALSE(v.playSoundOnStart);
  EXPECT_FALSE(v.soundControlsEnabled);
  EXPECT_TRUE(v.playTimeListEnabled);
  EXPECT_EQ(v.playTimeSelection, 6);
  EXPECT_EQ(v.speed, 2);
  EXPECT_EQ(v.speedCaption, "Play Speed        2  ");
  EXPECT_EQ(v.soundFile, "Tamsel.wav");
  EXPECT_TRUE(v.resumeAutoPlay);
  EXPECT_TRUE(v.keepAwake);

  options_.Cancel();
  EXPECT_EQ(options_.Outcome(), OptionsOutcome::kCancel);
  EXPECT_EQ(ReadBytes(path_), text);
  EXPECT_EQ(settings_, before);
  EXPECT_EQ(EngineGlobals().restartRequested.load(), 0);
}

TEST_F(OptionsDialog, OkWritesEverySettingInOrderAndRequestsARestart) {
  settings_ = AppSettings{};
  options_.Initialize();
  options_.SpeedChanged(5);
  options_.SetAlwaysHint(false);
  options_.SetMinimizeToTray(true);
  options_.PlayTimeSelected(4);
  options_.SoundCheckChanged(true);
  options_.SoundFileChosen("/music/bell.wav");
  options_.SetResumeAutoPlay(false);
  options_.SetKeepAwake(false);

  EXPECT_TRUE(options_.Ok(config_));
  EXPECT_EQ(options_.Outcome(), OptionsOutcome::kOk);
  EXPECT_EQ(EngineGlobals().restartRequested.load(), 1);
  EXPECT_EQ(ReadBytes(path_), WithNewFileNewlines("[SPEED]\nPlaySpeed:=5\n"
                                                  "[GENERAL]\nAlwaysHint:=0\nMinimizeToTray:=1\n"
                                                  "AlwaysOnTop:=1\n"
                                                  "[AUTO-PLAY]\nAlwaysPlayAgain:=1\nPlayTime:=4\n"
                                                  "StrongPlay:=0\n"
                                                  "ResumeAutoPlay:=0\n"
                                                  "KeepAwake:=0\n"
                                                  "[SOUND]\nPlaySoundOnStart2:=1\n"
                                                  "SoundFile:=/music/bell.wav\n"));
}

TEST_F(OptionsDialog, StrongPlayRoundTripsThroughTheFileAndTheDialog) {
  Open("");
  EXPECT_FALSE(settings_.StrongPlay) << "the classic engine is the default";
  EXPECT_FALSE(options_.View().strongPlay);
  options_.SetStrongPlay(true);
  ASSERT_TRUE(options_.Ok(config_));
  EXPECT_EQ(config_.GetInt("AUTO-PLAY", "StrongPlay:", 0), 1);
  EXPECT_TRUE(LoadAppSettings(config_).StrongPlay);

  CProgramOptions reopened(settings_ = LoadAppSettings(config_));
  reopened.Initialize();
  EXPECT_TRUE(reopened.View().strongPlay);
  reopened.Default();
  EXPECT_FALSE(reopened.View().strongPlay);
  reopened.SetStrongPlay(false);
  ASSERT_TRUE(reopened.Ok(config_));
  EXPECT_FALSE(LoadAppSettings(config_).StrongPlay);
}

TEST_F(OptionsDialog, PlaySoundOnStartupSurvivesTheReloadAfterOk) {
  Open("[SOUND]\nPlaySoundOnStart:=0\n");
  ASSERT_FALSE(settings_.PlaySoundOnStart);
  options_.SoundCheckChanged(true);
  ASSERT_TRUE(options_.Ok(config_));
  EXPECT_TRUE(LoadAppSettings(config_).PlaySoundOnStart);

  CProgramOptions reopened(settings_ = LoadAppSettings(config_));
  reopened.Initialize();
  EXPECT_TRUE(reopened.View().playSoundOnStart);
}

TEST_F(OptionsDialog, OkWithNothingSelectedWritesNeverStopAndKeepsTheUncheckedBox) {
  for (const char* stored : {"12", "7", "99999999999"}) {
    Open(std::string("[AUTO-PLAY]\nAlwaysPlayAgain:=0\nPlayTime:=") + stored + "\n");
    ASSERT_FALSE(options_.View().alwaysPlayAgain) << stored;
    ASSERT_EQ(options_.View().playTimeSelection, -1) << stored;  // no such item shows
    ASSERT_TRUE(options_.Ok(config_));
    EXPECT_EQ(config_.GetInt("AUTO-PLAY", "PlayTime:", 0), 6) << stored;
    EXPECT_FALSE(LoadAppSettings(config_).AlwaysPlayAgain) << stored;
  }
}

TEST_F(OptionsDialog, OkReportsAFailedWriteButStillEnds) {
  std::filesystem::create_directory(path_);  // no file can be written there
  options_.Initialize();
  EXPECT_FALSE(options_.Ok(config_));
  EXPECT_EQ(options_.Outcome(), OptionsOutcome::kOk);
  EXPECT_EQ(EngineGlobals().restartRequested.load(), 1);
}

TEST_F(OptionsDialog, PlayButtonPlaysTheFullPathOrNothing) {
  SimPlatform platform;
  platform.SetExecutablePath("/opt/morvane/morvane");
  ScopedPlatform scoped(platform);
  options_.Initialize();
  options_.SetSoundFileText("");
  EXPECT_FALSE(options_.PlaySound());
  EXPECT_TRUE(platform.PlayedSounds().empty());

  options_.SetSoundFileText("snd/bell.wav");
  EXPECT_TRUE(options_.PlaySound());
  options_.SetSoundFileText("/abs/ring.wav");
  EXPECT_TRUE(options_.PlaySound());
  // A path pasted with its quotes, blanks around them, plays the path inside.
  options_.SetSoundFileText(" \"/abs/my ring.wav\" ");
  EXPECT_TRUE(options_.PlaySound());
  const std::string sep(1, kPathSeparator);
  EXPECT_EQ(
      platform.PlayedSounds(),
      (std::vector<std::string>{sep + "opt" + sep + "morvane" + sep + "snd" + sep + "bell.wav",
                                "/abs/ring.wav", "/abs/my ring.wav"}));
}

TEST_F(OptionsDialog, AQuotedSoundPathIsStoredAsGivenAndReadBackWithoutQuotes) {
  Open("");
  options_.SetSoundFileText("\"C:\\My Sounds\\bell.wav\"");
  ASSERT_TRUE(options_.Ok(config_));
  EXPECT_NE(ReadBytes(path_).find(WithNewFileNewlines("SoundFile:=\"C:\\My Sounds\\bell.wav\"\n")),
            std::string::npos);
  EXPECT_EQ(LoadAppSettings(config_).SoundFile, "C:\\My Sounds\\bell.wav");
}

}  // namespace
}  // namespace morvane
