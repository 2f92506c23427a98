// The Windows installer under Wine, as a user meets it: a silent install for everyone into
// Program Files, the installed Morvane.exe beside practice-host.exe, an option changed through
// the options dialog (saved under %APPDATA%\Morvane, nothing written in Program Files), one whole
// game, then a silent uninstall that removes the program, its shortcut and its "Apps & features"
// entry and keeps the user's settings; and a silent install and uninstall for the current user.
//
// Not part of CTest (it changes the Wine prefix): scripts/test-windows-install.sh builds the
// installer and runs this program with MORVANE_INSTALLER set to the installer's path.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "desktop_user_test.h"
#include "e2e_support.h"
#include "platform/win32/win32_platform.h"
#include "test_window.h"

#include <commctrl.h>  // after <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

namespace morvane {
namespace {

namespace fs = std::filesystem;
using win32test::PumpFor;
using win32test::PumpUntil;

constexpr int kAutoPlay = 1003;
constexpr int kOptSpeed = 1045;
constexpr const char* kUninstallKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Morvane";

std::string KnownFolder(const KNOWNFOLDERID& id) {
  PWSTR wide = nullptr;
  std::string folder;
  if (SUCCEEDED(::SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &wide))) {
    folder = fs::path(wide).string();
  }
  ::CoTaskMemFree(wide);
  return folder;
}

// Every file and folder under `folder`, as paths relative to it.
std::set<std::string> TreeOf(const std::string& folder) {
  std::set<std::string> entries;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    entries.insert(fs::relative(it->path(), folder, ec).string());
  }
  return entries;
}

std::string RegistryText(HKEY root, const char* key, const char* value) {
  char data[1024] = {};
  DWORD size = sizeof data;
  if (::RegGetValueA(root, key, value, RRF_RT_REG_SZ, nullptr, data, &size) != ERROR_SUCCESS) {
    return {};
  }
  return data;
}

bool KeyExists(HKEY root, const char* key) {
  HKEY opened = nullptr;
  if (::RegOpenKeyExA(root, key, 0, KEY_READ, &opened) != ERROR_SUCCESS) return false;
  ::RegCloseKey(opened);
  return true;
}

// Runs a command to its end; its exit code, or -1 when it did not start or end in time.
long RunToEnd(const std::string& commandLine, DWORD timeoutMs) {
  Process process;
  if (!process.Start(commandLine)) return -1;
  if (!process.WaitForExit(timeoutMs)) return -1;
  return static_cast<long>(process.ExitCode());
}

class InstalledCopyTest : public DesktopUserTest {
 protected:
  void SetUp() override {
    const char* installer = std::getenv("MORVANE_INSTALLER");
    ASSERT_NE(installer, nullptr) << "MORVANE_INSTALLER names the installer to test";
    installer_ = WindowsPath(installer);
    ASSERT_TRUE(fs::is_regular_file(installer_)) << installer_;
    char temp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, temp);
    work_ = std::string(temp) + "morvane-installed";
    fs::create_directories(work_);
    appData_ = KnownFolder(FOLDERID_RoamingAppData) + "\\Morvane";
  }

  std::string installer_, work_, appData_;
};

TEST_F(InstalledCopyTest, ForEveryoneIntoProgramFilesPlayedAndRemoved) {
  const std::string folder = KnownFolder(FOLDERID_ProgramFiles) + "\\Morvane";
  const std::string shortcut = KnownFolder(FOLDERID_CommonPrograms) + "\\Morvane.lnk";
  std::error_code ec;
  fs::remove_all(appData_, ec);

  // --- Silent install for everyone.
  ASSERT_EQ(RunToEnd("\"" + installer_ + "\" /S", 120000), 0) << "the installer failed";
  for (const char* file : {"Morvane.exe", "Tamsel.wav", "Morvane.installed", "Uninstall.exe"}) {
    EXPECT_TRUE(fs::is_regular_file(folder + "\\" + file)) << folder << "\\" << file;
  }
  EXPECT_TRUE(fs::is_regular_file(shortcut)) << shortcut;
  EXPECT_EQ(RegistryText(HKEY_LOCAL_MACHINE, kUninstallKey, "DisplayName"), "Morvane");
  EXPECT_EQ(RegistryText(HKEY_LOCAL_MACHINE, kUninstallKey, "DisplayVersion"),
            MORVANE_VERSION_TEXT);
  EXPECT_NE(RegistryText(HKEY_LOCAL_MACHINE, kUninstallKey, "QuietUninstallString").find("/S"),
            std::string::npos);
  EXPECT_EQ(RegistryText(HKEY_LOCAL_MACHINE, kUninstallKey, "InstallLocation"), folder);
  const std::set<std::string> installed = TreeOf(folder);
  ASSERT_FALSE(installed.empty());

  // --- The installed program beside the practice host.
  const HostLog hostLog{work_ + "\\host.log"};
  const Trace trace{work_ + "\\trace-installed.txt"};
  ::DeleteFileA(hostLog.path.c_str());
  ::DeleteFileA(trace.path.c_str());
  Process host;
  ASSERT_TRUE(host.Start("\"" + WindowsPath(MORVANE_PRACTICE_HOST_EXE) +
                         "\" --seed 21 --start-in-game --log \"" + hostLog.path + "\""));
  HWND browser = nullptr;
  ASSERT_TRUE(PumpUntil([&] { return (browser = FindProcessWindow(host.Id(), "")); }, 15000));
  Process morvane;
  ASSERT_TRUE(morvane.Start(
      "\"" + folder + "\\Morvane.exe\" --games 1 --trace \"" + trace.path + "\"", work_));
  HWND dialog = nullptr;
  ASSERT_TRUE(PumpUntil([&] { return (dialog = FindProcessWindow(morvane.Id(), "")); }, 20000));
  RECT browserRect;
  ::GetWindowRect(browser, &browserRect);
  ::SetWindowPos(dialog, nullptr, browserRect.right + 20, 40, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_TRUE(PumpUntil([&] { return trace.LastStatus(0) == "Monitoring game..."; }, 30000))
      << "the installed Morvane did not find the game";

  // Options > Program options: the fastest speed, then OK.
  ::SetForegroundWindow(dialog);
  PumpFor(200);
  Keys({VK_F10, VK_RETURN, VK_RETURN});
  HWND options = nullptr;
  ASSERT_TRUE(PumpUntil(
      [&] { return (options = FindProcessWindow(morvane.Id(), "Program options")); }, 10000));
  ClickControl(options, kOptSpeed);
  Keys({VK_HOME});
  EXPECT_EQ(::SendDlgItemMessageA(options, kOptSpeed, TBM_GETPOS, 0, 0), 1);
  ClickControl(options, IDOK);
  ASSERT_TRUE(PumpUntil([&] { return !::IsWindow(options); }, 5000));
  const std::string ini = appData_ + "\\Tamsel.ini";
  EXPECT_EQ(::GetPrivateProfileIntA("SPEED", "PlaySpeed:", -1, ini.c_str()), 1)
      << "the option was not saved in " << ini;
  EXPECT_FALSE(fs::exists(folder + "\\Tamsel.ini"));

  // One whole game; Morvane closes after it (--games 1) with the host's count.
  int playedBefore = 0, played = 0, wins = 0;
  hostLog.Counts(playedBefore, wins);
  ClickControl(dialog, kAutoPlay);
  ASSERT_TRUE(morvane.WaitForExit(480000)) << "the game did not end in time";
  hostLog.Counts(played, wins);
  EXPECT_EQ(played, playedBefore + 1);
  EXPECT_TRUE(trace.Has("closed games=1")) << "trace: " << trace.path;
  EXPECT_EQ(TreeOf(folder), installed) << "something was written in " << folder;

  // --- Silent uninstall: program, shortcut and entry gone; the user's settings stay. The
  // uninstaller copies itself away and returns at once: wait for the folder to go.
  ASSERT_EQ(RunToEnd("\"" + folder + "\\Uninstall.exe\" /S", 60000), 0);
  EXPECT_TRUE(PumpUntil([&] { return !fs::exists(folder); }, 60000))
      << "left behind: " << ::testing::PrintToString(TreeOf(folder));
  PumpFor(1000);  // the uninstaller's copy ends
  EXPECT_FALSE(fs::exists(shortcut));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
  EXPECT_EQ(::GetPrivateProfileIntA("SPEED", "PlaySpeed:", -1, ini.c_str()), 1)
      << "the user's settings did not stay";
}

TEST_F(InstalledCopyTest, ForTheCurrentUserOnly) {
  // The user's own programs folder; where the system names none (Wine), the installer takes
  // "Programs" in the local application data folder.
  std::string programs = KnownFolder(FOLDERID_UserProgramFiles);
  if (programs.empty()) programs = KnownFolder(FOLDERID_LocalAppData) + "\\Programs";
  const std::string folder = programs + "\\Morvane";
  const std::string shortcut = KnownFolder(FOLDERID_Programs) + "\\Morvane.lnk";
  ASSERT_EQ(RunToEnd("\"" + installer_ + "\" /S /CurrentUser", 120000), 0);
  EXPECT_TRUE(fs::is_regular_file(folder + "\\Morvane.exe")) << folder;
  EXPECT_TRUE(fs::is_regular_file(folder + "\\Morvane.installed")) << folder;
  EXPECT_TRUE(fs::is_regular_file(shortcut)) << shortcut;
  EXPECT_EQ(RegistryText(HKEY_CURRENT_USER, kUninstallKey, "DisplayName"), "Morvane");
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey)) << "installed for everyone instead";

  EXPECT_EQ(RegistryText(HKEY_CURRENT_USER, kUninstallKey, "InstallLocation"), folder);

  ASSERT_EQ(RunToEnd("\"" + folder + "\\Uninstall.exe\" /S", 60000), 0);
  EXPECT_TRUE(PumpUntil([&] { return !fs::exists(folder); }, 60000));
  PumpFor(1000);
  EXPECT_FALSE(fs::exists(shortcut));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kUninstallKey));
}

}  // namespace
}  // namespace morvane
