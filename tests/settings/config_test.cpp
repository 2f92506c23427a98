// CConfig on real files: defaults, round trips, byte-for-byte preservation, atomic replacement,
// and damaged or hostile files.
#include "settings/config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>

#include "platform/port.h"
#include "platform/sim/sim_platform.h"
#include "settings/ini_file.h"
#include "settings/ini_text.h"
#include "tests/settings/settings_text.h"

namespace morvane {
namespace {

using std::string_literals::operator""s;
using testing_support::ReadBytes;
using testing_support::ScratchFolder;
using testing_support::WriteBytes;

class ConfigFile : public ::testing::Test {
 protected:
  ScratchFolder folder_;
  std::string path_ = folder_.File("Tamsel.ini");
  CConfig config_{path_};
};

TEST_F(ConfigFile, MissingFileGivesDefaultsAndTheFirstWriteCreatesIt) {
  EXPECT_EQ(config_.GetInt("SPEED", "PlaySpeed:", 2), 2);
  EXPECT_EQ(config_.GetString("SOUND", "SoundFile:", "Tamsel.wav"), "Tamsel.wav");
  EXPECT_FALSE(std::filesystem::exists(path_));

  ASSERT_TRUE(config_.SetInt("SPEED", "PlaySpeed:", -7));
  ASSERT_TRUE(config_.SetString("SOUND", "SoundFile:", " spaced name.wav "));
  EXPECT_EQ(config_.GetInt("speed", "PLAYSPEED:", 2), -7);
  // Written as given, read as the platform reads it: without the blanks around it.
  EXPECT_EQ(config_.GetString("SOUND", "SoundFile:", "x"), "spaced name.wav");
  EXPECT_NE(ReadBytes(path_).find("SoundFile:= spaced name.wav "), std::string::npos);
  EXPECT_NE(ReadBytes(path_).find("PlaySpeed:=-7"), std::string::npos);
}

TEST_F(ConfigFile, EmptyAndNonNumericValues) {
  WriteBytes(path_, "[A]\nempty=\nword=slow\nlead=12ab\n");
  EXPECT_EQ(config_.GetInt("A", "empty", 5), 5);  // empty value: the default
  EXPECT_EQ(config_.GetString("A", "empty", "dflt"), "");
  EXPECT_EQ(config_.GetInt("A", "word", 5), 0);  // no number at the start: 0
  EXPECT_EQ(config_.GetInt("A", "lead", 5), 12);
}

TEST_F(ConfigFile, WritesKeepEveryOtherByteAndLeaveNoTemporaryFile) {
  const std::string original =
      "; written by hand\r\n"
      "[GENERAL]\r\n"
      "AlwaysHint:=1\r\n"
      "Unknown:=keep me\r\n"
      "\r\n"
      "[SPEED]\r\n"
      "playspeed:=9\r\n"
      "\x01\xfe binary \x00 line\r\n"s
      "[Other]\r\n"
      "x=y";
  WriteBytes(path_, original);

  ASSERT_TRUE(config_.SetInt("SPEED", "PlaySpeed:", 4));
  ASSERT_TRUE(config_.SetInt("GENERAL", "MinimizeToTray:", 1));
  ASSERT_TRUE(config_.SetString("SOUND", "SoundFile:", "a.wav"));

  const std::string expected =
      "; written by hand\r\n"
      "[GENERAL]\r\n"
      "AlwaysHint:=1\r\n"
      "Unknown:=keep me\r\n"
      "MinimizeToTray:=1\r\n"
      "\r\n"
      "[SPEED]\r\n"
      "playspeed:=4\r\n"
      "\x01\xfe binary \x00 line\r\n"s
      "[Other]\r\n"
      "x=y\r\n"
      "[SOUND]\r\n"
      "SoundFile:=a.wav\r\n";
  EXPECT_EQ(ReadBytes(path_), expected);
  EXPECT_EQ(folder_.Entries(), std::set<std::string>{"Tamsel.ini"});
}

TEST_F(ConfigFile, RefusedValuesLeaveTheFileAsItWas) {
  WriteBytes(path_, "[SOUND]\nSoundFile:=old.wav\n");
  EXPECT_FALSE(config_.SetString("SOUND", "SoundFile:", "new.wav\n[SPEED]\nPlaySpeed:=1"));
  EXPECT_FALSE(config_.SetString("SOUND", "Sound=File:", "x"));
  EXPECT_FALSE(config_.SetString("SO]UND", "SoundFile:", "x"));
  EXPECT_FALSE(config_.SetString("SOUND", "SoundFile:", std::string(kMaxIniValueLength + 1, 'x')));
  EXPECT_EQ(ReadBytes(path_), "[SOUND]\nSoundFile:=old.wav\n");
}

TEST_F(ConfigFile, OversizedFileIsNeitherParsedNorWritten) {
  std::string big = "[SPEED]\nPlaySpeed:=9\n";
  big += std::string(kMaxIniFileBytes, 'z');
  WriteBytes(path_, big);
  EXPECT_EQ(config_.GetInt("SPEED", "PlaySpeed:", 2), 2);
  EXPECT_FALSE(config_.SetInt("SPEED", "PlaySpeed:", 3));
  EXPECT_EQ(ReadBytes(path_), big);
  EXPECT_EQ(folder_.Entries(), std::set<std::string>{"Tamsel.ini"});

  // A 100 MB file (sparse, so cheap to make) is refused without being read.
  std::filesystem::resize_file(path_, 100u << 20);
  EXPECT_EQ(config_.GetString("SPEED", "PlaySpeed:", "dflt"), "dflt");
  EXPECT_FALSE(config_.SetInt("SPEED", "PlaySpeed:", 3));
  EXPECT_EQ(std::filesystem::file_size(path_), 100u << 20);
}

TEST_F(ConfigFile, EndlessLineAndHugeNumbersAreHandled) {
  // One line of nearly the whole size limit, without any line ending.
  const std::string endless =
      "[A]\nn=99999999999999999999" + std::string(kMaxIniFileBytes - 64, '7');
  WriteBytes(path_, endless);
  EXPECT_EQ(config_.GetInt("A", "n", 0), std::numeric_limits<int32_t>::max());
  ASSERT_TRUE(config_.SetInt("B", "m", std::numeric_limits<int32_t>::min()));
  EXPECT_EQ(config_.GetInt("B", "m", 0), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(ReadBytes(path_), endless + "\n[B]\nm=-2147483648\n");
}

TEST_F(ConfigFile, FolderInPlaceOfTheFileGivesDefaultsAndRefusesWrites) {
  std::filesystem::create_directory(path_);
  EXPECT_EQ(config_.GetInt("SPEED", "PlaySpeed:", 2), 2);
  EXPECT_FALSE(config_.SetInt("SPEED", "PlaySpeed:", 3));
  EXPECT_TRUE(std::filesystem::is_directory(path_));
}

TEST_F(ConfigFile, WriteIntoAMissingFolderFails) {
  const CConfig nowhere(folder_.File("no-such-folder/Tamsel.ini"));
  EXPECT_FALSE(nowhere.SetInt("SPEED", "PlaySpeed:", 3));
  EXPECT_EQ(folder_.Entries(), std::set<std::string>{});
}

TEST_F(ConfigFile, ReadOnlyFileIsReadButNotWritten) {
  WriteBytes(path_, "[A]\nk=1\n");
  namespace fs = std::filesystem;
  fs::permissions(path_, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  EXPECT_EQ(config_.GetInt("A", "k", 0), 1);
  EXPECT_FALSE(config_.SetInt("A", "k", 2));
  EXPECT_EQ(ReadBytes(path_), "[A]\nk=1\n");
  EXPECT_EQ(folder_.Entries(), std::set<std::string>{"Tamsel.ini"});
  fs::permissions(path_, fs::perms::owner_write, fs::perm_options::add);
}

#ifndef _WIN32
TEST_F(ConfigFile, WriteThroughALinkUpdatesItsTargetAndKeepsTheLink) {
  const std::string target = folder_.File("real.ini");
  WriteBytes(target, "[A]\nk=1\n");
  std::filesystem::create_symlink(target, path_);
  ASSERT_TRUE(config_.SetInt("A", "k", 2));
  EXPECT_TRUE(std::filesystem::is_symlink(path_));
  EXPECT_EQ(ReadBytes(target), "[A]\nk=2\n");
}
#endif

TEST(ConfigPath, DefaultPathIsBesideTheExecutable) {
  SimPlatform platform;
  platform.SetExecutablePath("/opt/morvane/bin/morvane");
  ScopedPlatform scoped(platform);
  EXPECT_EQ(CConfig().Path(), "/opt/morvane/bin/Tamsel.ini");

  SimPlatform windows;
  windows.SetExecutablePath("C:\\Games\\Morvane.exe");
  ScopedPlatform scopedWindows(windows);
  EXPECT_EQ(CConfig().Path(), "C:\\Games\\Tamsel.ini");
}

TEST(ConfigPath, UnknownExecutableMeansNoFileAtAll) {
  SimPlatform platform;
  platform.SetExecutablePath("");
  ScopedPlatform scoped(platform);
  const CConfig config;
  EXPECT_EQ(config.Path(), "");
  EXPECT_EQ(config.GetInt("SPEED", "PlaySpeed:", 2), 2);
  EXPECT_FALSE(config.SetInt("SPEED", "PlaySpeed:", 3));
}

}  // namespace
}  // namespace morvane
