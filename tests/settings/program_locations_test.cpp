// Where the settings file, the bug reports and the program's data are, for portable and installed
// copies; the user folders of the XDG rule; the one-time notice of a failed save.
#include "settings/program_locations.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/port.h"
#include "platform/sim/sim_platform.h"
#include "platform/xdg_folders.h"
#include "settings/config.h"
#include "settings/program_paths.h"
#include "settings/save_failure_notice.h"
#include "tests/settings/settings_text.h"

namespace morvane {
namespace {

namespace fs = std::filesystem;
using testing_support::ScratchFolder;
using testing_support::WriteBytes;

std::string Str(const fs::path& path) {
  return path.string();
}

TEST(ProgramLocations, SettingsFollowThePortableAndInstalledRules) {
  const struct {
    const char* name;
    bool installed;     // the marker lies beside the executable
    bool iniBeside;     // a Tamsel.ini is there already
    bool folderExists;  // the program's folder exists (a missing one cannot be written)
    bool userFolders;   // the system names the user's folders
    bool expectBeside;
  } cases[] = {
      {"portable copy in a writable folder", false, false, true, true, true},
      {"portable copy with its settings file", false, true, true, true, true},
      {"installed copy", true, false, true, true, false},
      {"installed copy that found a settings file beside it", true, true, true, true, true},
      {"portable copy in a folder it cannot write", false, false, false, true, false},
      {"installed copy on a system without user folders", true, false, true, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder scratch;
    const fs::path program = scratch.Path() / "Program Files" / "Morvane";
    const fs::path settingsBase = scratch.Path() / "Roaming";
    const fs::path dataBase = scratch.Path() / "Local";
    if (c.folderExists) fs::create_directories(program);
    if (c.installed) WriteBytes(Str(program / kInstalledMarkerName), "");
    if (c.iniBeside) WriteBytes(Str(program / "Tamsel.ini"), "[SPEED]\nPlaySpeed:=4\n");
    const auto before =
        c.folderExists ? ScratchFolder::EntriesOf(program) : std::set<std::string>{};

    const ProgramLocations where =
        LocateProgramFiles(Str(program / "Morvane.exe"), c.userFolders ? Str(settingsBase) : "",
                           c.userFolders ? Str(dataBase) : "");
    EXPECT_EQ(where.installed, c.installed);
    EXPECT_EQ(where.settingsBesideProgram, c.expectBeside);
    EXPECT_EQ(where.dataFolder, Str(program));
    if (c.expectBeside) {
      EXPECT_EQ(where.settingsFile, Str(program / "Tamsel.ini"));
      EXPECT_EQ(where.bugReportFolder, Str(program));
    } else {
      EXPECT_EQ(where.settingsFile, Str(settingsBase / kUserFolderName / "Tamsel.ini"));
      EXPECT_EQ(where.bugReportFolder, Str(dataBase / kUserFolderName));
    }
    // Deciding leaves nothing behind in the program's folder.
    if (c.folderExists) {
      EXPECT_EQ(ScratchFolder::EntriesOf(program), before);
    }
  }
}

TEST(ProgramLocations, InstallPrefixLayoutKeepsItsDataInShare) {
  ScratchFolder scratch;
  const fs::path prefix = scratch.Path() / "usr";
  fs::create_directories(prefix / "bin");
  const std::string executable = Str(prefix / "bin" / "morvane");
  // Without share/morvane the data are beside the executable, and the copy is portable.
  EXPECT_EQ(DataFolderOf(Str(prefix / "bin")), Str(prefix / "bin"));
  EXPECT_FALSE(LocateProgramFiles(executable, Str(scratch.Path() / "cfg"), "").installed);

  fs::create_directories(prefix / "share" / "morvane");
  WriteBytes(Str(prefix / "share" / "morvane" / kInstalledMarkerName), "");
  const ProgramLocations where =
      LocateProgramFiles(executable, Str(scratch.Path() / "cfg"), Str(scratch.Path() / "data"));
  EXPECT_EQ(where.dataFolder, Str(prefix / "share" / "morvane"));
  EXPECT_TRUE(where.installed);
  EXPECT_EQ(where.settingsFile, Str(scratch.Path() / "cfg" / kUserFolderName / "Tamsel.ini"));
  EXPECT_EQ(where.bugReportFolder, Str(scratch.Path() / "data" / kUserFolderName));
  // The start-up sound, named without a folder, is the one the package put in share/morvane.
  SimPlatform platform;
  platform.SetExecutablePath(executable);
  ScopedPlatform scoped(platform);
  EXPECT_EQ(MakeFullPath(GetProgramDataFolder(), "Tamsel.wav"),
            Str(prefix / "share" / "morvane" / "Tamsel.wav"));
  // A folder that merely is called "bin" keeps its data beside the executable.
  EXPECT_EQ(DataFolderOf(Str(scratch.Path() / "bin")), Str(scratch.Path() / "bin"));
}

TEST(ProgramLocations, InstalledCopySavesIntoANewUserFolderAndNotBesideItself) {
  ScratchFolder scratch;
  const fs::path program = scratch.Path() / "Morvane";
  fs::create_directories(program);
  WriteBytes(Str(program / kInstalledMarkerName), "");
  SimPlatform platform;
  platform.SetExecutablePath(Str(program / "Morvane.exe"));
  platform.SetUserFolder(UserFolderKind::kSettings, Str(scratch.Path() / "Roaming"));
  platform.SetUserFolder(UserFolderKind::kData, Str(scratch.Path() / "Local"));
  ScopedPlatform scoped(platform);

  const CConfig config;
  const fs::path expected = scratch.Path() / "Roaming" / kUserFolderName / "Tamsel.ini";
  ASSERT_EQ(config.Path(), Str(expected));
  EXPECT_EQ(config.GetInt("SPEED", "PlaySpeed:", 2), 2);
  ASSERT_TRUE(config.SetInt("SPEED", "PlaySpeed:", 7));
  EXPECT_EQ(CConfig().GetInt("SPEED", "PlaySpeed:", 2), 7);
  EXPECT_TRUE(fs::is_regular_file(expected));
  EXPECT_EQ(ScratchFolder::EntriesOf(program), std::set<std::string>{"Morvane.installed"});
}

TEST(ProgramLocations, XdgRuleForTheUserFolders) {
  const struct {
    UserFolderKind kind;
    const char* xdg;
    const char* home;
    const char* expected;
  } cases[] = {
      {UserFolderKind::kSettings, "/x/cfg", "/home/u", "/x/cfg"},
      {UserFolderKind::kSettings, nullptr, "/home/u", "/home/u/.config"},
      {UserFolderKind::kSettings, "", "/home/u/", "/home/u/.config"},
      {UserFolderKind::kSettings, "relative/cfg", "/home/u", "/home/u/.config"},
      {UserFolderKind::kData, nullptr, "/home/u", "/home/u/.local/share"},
      {UserFolderKind::kData, "/x/data", nullptr, "/x/data"},
      {UserFolderKind::kData, nullptr, "/", "/.local/share"},
      {UserFolderKind::kSettings, nullptr, nullptr, ""},
      {UserFolderKind::kSettings, nullptr, "home", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(XdgUserFolder(c.kind, c.xdg, c.home), c.expected)
        << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
  }
}

TEST(ProgramLocations, AFailedSaveIsToldOncePerRun) {
  ResetSettingsSaveFailureNotice();
  const auto first = SettingsSaveFailureNotice("/usr/bin/Tamsel.ini");
  ASSERT_TRUE(first.has_value());
  EXPECT_NE(first->find("/usr/bin/Tamsel.ini"), std::string::npos);
  EXPECT_FALSE(SettingsSaveFailureNotice("/usr/bin/Tamsel.ini").has_value());
  ResetSettingsSaveFailureNotice();
  EXPECT_TRUE(SettingsSaveFailureNotice("").has_value());
  ResetSettingsSaveFailureNotice();
}

}  // namespace
}  // namespace morvane
