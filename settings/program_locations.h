// Where the program's own files and the user's files are, for a portable copy and for an
// installed one.
//
// The program's data folder holds what the program ships besides itself (the start-up sound,
// and the installed marker): the executable's folder, or "share/morvane" of the install prefix
// when the executable lies in a "bin" folder beside a "share/morvane" folder (the Linux layout).
//
// An installed copy is one whose data folder holds the marker file "Morvane.installed", which the
// Windows installer and the Linux packages lay down (a portable copy has none).
//
// The settings file "Tamsel.ini" is the one beside the executable when
//   - one is there already, or
//   - the program was not installed and its folder can be written;
// otherwise (an installed copy, or a read-only folder) it is the one in the user's own folder:
// <user settings folder>/<kUserFolderName>/Tamsel.ini, i.e. %APPDATA%\Morvane on Windows and
// $XDG_CONFIG_HOME/morvane (~/.config/morvane) on Linux. Bug reports are made beside a settings
// file that is beside the executable, and otherwise in the user's data folder:
// %LOCALAPPDATA%\Morvane, or $XDG_DATA_HOME/morvane (~/.local/share/morvane). When the system
// names no user folder, the files stay beside the executable.
#pragma once

#include <string>
#include <string_view>

namespace morvane {

inline constexpr std::string_view kInstalledMarkerName = "Morvane.installed";
#ifdef _WIN32
inline constexpr std::string_view kUserFolderName = "Morvane";
#else
inline constexpr std::string_view kUserFolderName = "morvane";
#endif

struct ProgramLocations {
  std::string programFolder;  // the executable's folder
  std::string dataFolder;     // the program's data folder (see above)
  bool installed = false;     // the data folder holds the installed marker
  bool settingsBesideProgram = false;
  std::string settingsFile;     // the Tamsel.ini in use; empty when no path can be known
  std::string bugReportFolder;  // where bug report folders are made (may not exist yet)
};

// What the rules above give for an executable and the user's base folders (as
// Platform::UserFolder names them; empty when unknown). Looks at the file system: whether the
// marker and a settings file exist, and, for a copy that is not installed, whether the program's
// folder can be written (by making and removing a small probe file there).
ProgramLocations LocateProgramFiles(std::string_view executablePath,
                                    const std::string& userSettingsBase,
                                    const std::string& userDataBase);
// The same for the running program, through the platform port.
ProgramLocations LocateProgramFiles();

// The data folder of the program whose executable lies in `programFolder` (see above).
std::string DataFolderOf(const std::string& programFolder);
// DataFolderOf(GetProgramFolder()): relative sound files are found there.
std::string GetProgramDataFolder();

}  // namespace morvane
