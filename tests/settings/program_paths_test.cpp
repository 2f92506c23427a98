// Program folder, settings file path and the joining of the sound file's name.
#include "settings/program_paths.h"

#include <gtest/gtest.h>

#include "platform/port.h"
#include "platform/sim/sim_platform.h"
#include "tests/settings/settings_text.h"

namespace morvane {
namespace {

TEST(ProgramPaths, FolderAndSettingsFileOfAnExecutable) {
  EXPECT_EQ(ProgramFolderOf("C:\\Games\\Morvane\\Morvane.exe"), "C:\\Games\\Morvane");
  EXPECT_EQ(ProgramFolderOf("/opt/morvane/morvane"), "/opt/morvane");
  EXPECT_EQ(ProgramFolderOf("C:/mixed\\dir/app.exe"), "C:/mixed\\dir");
  EXPECT_EQ(ProgramFolderOf("app.exe"), "");
  EXPECT_EQ(SettingsFilePathFor("C:\\Games\\Morvane.exe"), "C:\\Games\\Tamsel.ini");
  EXPECT_EQ(SettingsFilePathFor("/opt/m/morvane"), "/opt/m/Tamsel.ini");
  EXPECT_EQ(SettingsFilePathFor("morvane"), "");
  EXPECT_EQ(SettingsFilePathFor(""), "");

  SimPlatform platform;
  platform.SetExecutablePath("D:\\x\\y.exe");
  ScopedPlatform scoped(platform);
  EXPECT_EQ(GetProgramFolder(), "D:\\x");
}

TEST(ProgramPaths, MakeFullPathJoinsSafely) {
  const struct {
    const char* folder;
    const char* file;
    char separator;
    const char* expected;
  } cases[] = {
      {"C:\\Games\\Morvane", "Tamsel.wav", '\\', "C:\\Games\\Morvane\\Tamsel.wav"},
      {"C:/Games//Morvane/", "Tamsel.wav", '\\', "C:\\Games\\Morvane\\Tamsel.wav"},
      {"C:\\Games\\\\\\Morvane\\\\", "snd/ding.wav", '\\', "C:\\Games\\Morvane\\snd\\ding.wav"},
      {"C:\\Games", "snd\\sub\\ding.wav", '\\', "C:\\Games\\snd\\sub\\ding.wav"},
      {"C:\\Games", "D:\\Sounds\\ding.wav", '\\', "D:\\Sounds\\ding.wav"},
      {"C:\\Games", "d:relative.wav", '\\', "d:relative.wav"},
      {"C:\\Games", "\\\\server\\share\\x.wav", '\\', "\\\\server\\share\\x.wav"},
      {"C:\\Games", "\\root.wav", '\\', "\\root.wav"},
      {"\\\\server\\share\\\\Morvane", "x.wav", '\\', "\\\\server\\share\\Morvane\\x.wav"},
      {"/opt/morvane", "Tamsel.wav", '/', "/opt/morvane/Tamsel.wav"},
      {"/opt//morvane/", "snd\\ding.wav", '/', "/opt/morvane/snd/ding.wav"},
      {"/opt/morvane", "/usr/share/sounds/x.wav", '/', "/usr/share/sounds/x.wav"},
      {"", "Tamsel.wav", '/', ""},
      {"", "/abs.wav", '/', "/abs.wav"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MakeFullPath(c.folder, c.file, c.separator), c.expected)
        << c.folder << " + " << c.file;
  }
}

}  // namespace
}  // namespace morvane
