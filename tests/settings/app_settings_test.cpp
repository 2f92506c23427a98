// Loading the settings record: defaults, ranges, the forcing rule, and what loading never does.
#include "settings/app_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/port.h"
#include "platform/sim/sim_platform.h"
#include "tests/settings/settings_text.h"

namespace morvane {
namespace {

using testing_support::ReadBytes;
using testing_support::ScratchFolder;
using testing_support::WriteBytes;

class SettingsLoad : public ::testing::Test {
 protected:
  AppSettings LoadFrom(const std::string& text) {
    WriteBytes(path_, text);
    return LoadAppSettings(CConfig(path_));
  }
  ScratchFolder folder_;
  std::string path_ = folder_.File("Tamsel.ini");
};

TEST_F(SettingsLoad, NoFileGivesTheDefaults) {
  const AppSettings loaded = LoadAppSettings(CConfig(path_));
  EXPECT_EQ(loaded.PlaySpeed, 2);
  EXPECT_TRUE(loaded.AlwaysHint);
  EXPECT_FALSE(loaded.MinimizeToTray);
  EXPECT_TRUE(loaded.AlwaysOnTop);
  EXPECT_TRUE(loaded.AlwaysPlayAgain);
  EXPECT_EQ(loaded.PlayTime, 6);
  EXPECT_FALSE(loaded.PlaySoundOnStart);
  EXPECT_EQ(loaded.SoundFile, "Tamsel.wav");
  EXPECT_TRUE(loaded.ResumeAutoPlay);
  EXPECT_TRUE(loaded.KeepAwake);
  EXPECT_EQ(loaded, AppSettings{});
  EXPECT_FALSE(std::filesystem::exists(path_));
}

TEST_F(SettingsLoad, EveryKeyIsReadFromItsSection) {
  const AppSettings loaded = LoadFrom(
      "[SOUND]\nSoundFile:=C:\\ding.wav\nPlaySoundOnStart2:=1\n"
      "[AUTO-PLAY]\nPlayTime:=6\nStrongPlay:=1\nAlwaysPlayAgain:=0\nResumeAutoPlay:=0\nKeepAwake:="
      "0\n"
      "[GENERAL]\nAlwaysOnTop:=0\nMinimizeToTray:=-1\nAlwaysHint:=0\n"
      "[SPEED]\nPlaySpeed:=7\n");
  AppSettings expected;
  expected.PlaySpeed = 7;
  expected.AlwaysHint = false;
  expected.MinimizeToTray = true;  // any non-zero value is true
  expected.AlwaysOnTop = false;
  expected.AlwaysPlayAgain = false;
  expected.PlayTime = 6;
  expected.PlaySoundOnStart = true;
  expected.SoundFile = "C:\\ding.wav";
  expected.StrongPlay = true;
  expected.ResumeAutoPlay = false;
  expected.KeepAwake = false;
  EXPECT_EQ(loaded, expected);
}

TEST_F(SettingsLoad, PlaySpeedOutsideItsRangeBecomesTwo) {
  const struct {
    const char* stored;
    int32_t loaded;
  } cases[] = {{"0", 2},    {"11", 2}, {"10", 10}, {"1", 1},           {"-3", 2},
               {"fast", 2}, {"7x", 7}, {"", 2},    {"99999999999", 2}, {"'5'", 5}};
  for (const auto& c : cases) {
    EXPECT_EQ(LoadFrom(std::string("[SPEED]\nPlaySpeed:=") + c.stored + "\n").PlaySpeed, c.loaded)
        << c.stored;
  }
}

TEST_F(SettingsLoad, PlayTimeBelowSixForcesPlayAgainInMemoryOnly) {
  const std::string text = "[AUTO-PLAY]\nAlwaysPlayAgain:=0\nPlayTime:=3\n[SPEED]\nPlaySpeed:=0\n";
  const AppSettings loaded = LoadFrom(text);
  EXPECT_TRUE(loaded.AlwaysPlayAgain);
  EXPECT_EQ(loaded.PlayTime, 3);
  EXPECT_EQ(ReadBytes(path_), text);  // loading never writes

  EXPECT_FALSE(LoadFrom("[AUTO-PLAY]\nAlwaysPlayAgain:=0\nPlayTime:=6\n").AlwaysPlayAgain);
  EXPECT_FALSE(LoadFrom("[AUTO-PLAY]\nAlwaysPlayAgain:=0\nPlayTime:=7\n").AlwaysPlayAgain);
  EXPECT_TRUE(LoadFrom("[AUTO-PLAY]\nAlwaysPlayAgain:=0\nPlayTime:=-1\n").AlwaysPlayAgain);
}

TEST_F(SettingsLoad, KeysWithoutTheirColonOrInTheWrongSectionAreIgnored) {
  const AppSettings loaded = LoadFrom(
      "[SPEED]\nPlaySpeed=9\n[GENERAL]\nAlwaysHint=0\nPlaySpeed:=9\n"
      "[SOUND]\nPlaySoundOnStart2=1\n[GENERAL]\nPlaySoundOnStart2:=1\n");
  EXPECT_EQ(loaded, AppSettings{});
}

// Older versions wrote the "Play sound on startup" choice under "PlaySoundOnStart:"; it counts
// only while the file has no "PlaySoundOnStart2:".
TEST_F(SettingsLoad, TheOldSoundKeyIsReadWhenTheNewOneIsMissing) {
  const struct {
    const char* sound;
    bool play;
  } cases[] = {
      {"PlaySoundOnStart:=1\n", true},
      {"PlaySoundOnStart:=0\n", false},
      {"PlaySoundOnStart2:=1\n", true},
      {"PlaySoundOnStart:=1\nPlaySoundOnStart2:=0\n", false},
      {"PlaySoundOnStart2:=\nPlaySoundOnStart:=1\n", false},  // present but empty: its default
      {"PlaySoundOnStart:=0\nPlaySoundOnStart2:=1\n", true},
      {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LoadFrom(std::string("[SOUND]\n") + c.sound).PlaySoundOnStart, c.play) << c.sound;
  }
}

TEST_F(SettingsLoad, FileInAnotherFolderThanTheExecutableIsNeverSeen) {
  WriteBytes(path_, "[SPEED]\nPlaySpeed:=9\n");
  std::filesystem::create_directory(folder_.Path() / "bin");
  SimPlatform platform;
  platform.SetExecutablePath((folder_.Path() / "bin" / "morvane").string());
  ScopedPlatform scoped(platform);
  EXPECT_EQ(LoadAppSettings(CConfig()).PlaySpeed, 2);

  SimPlatform beside;
  beside.SetExecutablePath((folder_.Path() / "morvane").string());
  ScopedPlatform scopedBeside(beside);
  EXPECT_EQ(LoadAppSettings(CConfig()).PlaySpeed, 9);
}

TEST(SettingsDescription, ListsEveryKeyInFileOrder) {
  AppSettings settings;
  settings.PlaySpeed = 4;
  settings.SoundFile = "x.wav";
  const auto pairs = DescribeSettings(settings);
  ASSERT_EQ(pairs.size(), 11u);
  EXPECT_EQ(pairs.front(), (std::pair<std::string, std::string>{"PlaySpeed:", "4"}));
  EXPECT_EQ(pairs[6], (std::pair<std::string, std::string>{"PlaySoundOnStart2:", "0"}));
  EXPECT_EQ(pairs[7], (std::pair<std::string, std::string>{"SoundFile:", "x.wav"}));
  EXPECT_EQ(pairs[8], (std::pair<std::string, std::string>{"StrongPlay:", "0"}));
  EXPECT_EQ(pairs[9], (std::pair<std::string, std::string>{"ResumeAutoPlay:", "1"}));
  EXPECT_EQ(pairs.back(), (std::pair<std::string, std::string>{"KeepAwake:", "1"}));
}

}  // namespace
}  // namespace morvane
