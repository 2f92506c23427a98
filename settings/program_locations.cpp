#include "settings/program_locations.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/port.h"
#include "settings/program_paths.h"

namespace morvane {
namespace fs = std::filesystem;
namespace {

// Paths are built with the executable path's own separator, as the rest of the program does.
char SeparatorOf(std::string_view path) {
  const std::size_t last = path.find_last_of("\\/");
  return last == std::string_view::npos ? kPathSeparator : path[last];
}

std::string Join(const std::string& folder, std::string_view name, char separator) {
  std::string path = folder;
  if (!path.empty() && path.back() != '\\' && path.back() != '/') path += separator;
  path += name;
  return path;
}

std::string LastComponent(const std::string& folder) {
  const std::size_t last = folder.find_last_of("\\/");
  return last == std::string::npos ? folder : folder.substr(last + 1);
}

bool IsFolder(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_directory(fs::path(path), ec);
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::exists(fs::path(path), ec);
}

// Whether a new file can be made in the folder: makes one and removes it again. Permission bits
// alone do not tell (ACLs, read-only mounts, a user who owns a folder he may not write).
bool CanWriteInFolder(const std::string& folder, char separator) {
  if (!IsFolder(folder)) return false;
  static std::atomic<unsigned> counter{0};
  const std::string probe =
      Join(folder, ".Tamsel.ini.probe-" + std::to_string(counter.fetch_add(1)), separator);
  if (Exists(probe)) return false;  // not ours to touch
  bool made = false;
  {
    std::ofstream out(fs::path(probe), std::ios::binary);
    made = static_cast<bool>(out);
  }
  std::error_code ec;
  if (made) fs::remove(fs::path(probe), ec);
  return made;
}

}  // namespace

std::string DataFolderOf(const std::string& programFolder) {
  if (LastComponent(programFolder) == "bin") {
    const char separator = SeparatorOf(programFolder);
    const std::size_t last = programFolder.find_last_of("\\/");
    const std::string prefix = programFolder.substr(0, last == 0 ? 1 : last);
    const std::string shared = Join(Join(prefix, "share", separator), "morvane", separator);
    if (IsFolder(shared)) return shared;
  }
  return programFolder;
}

std::string GetProgramDataFolder() {
  return DataFolderOf(GetProgramFolder());
}

ProgramLocations LocateProgramFiles(std::string_view executablePath,
                                    const std::string& userSettingsBase,
                                    const std::string& userDataBase) {
  ProgramLocations where;
  where.programFolder = ProgramFolderOf(executablePath);
  where.dataFolder = DataFolderOf(where.programFolder);
  const char separator = SeparatorOf(executablePath);
  where.installed =
      !where.dataFolder.empty() && Exists(Join(where.dataFolder, kInstalledMarkerName, separator));

  const std::string beside = SettingsFilePathFor(executablePath);
  const bool useBeside =
      !beside.empty() &&
      (Exists(beside) || (!where.installed && CanWriteInFolder(where.programFolder, separator)));
  if (useBeside || userSettingsBase.empty()) {
    where.settingsBesideProgram = true;
    where.settingsFile = beside;
    where.bugReportFolder = where.programFolder;
    return where;
  }
  const char userSeparator = SeparatorOf(userSettingsBase);
  where.settingsFile = Join(Join(userSettingsBase, kUserFolderName, userSeparator),
                            kSettingsFileName, userSeparator);
  const std::string& dataBase = userDataBase.empty() ? userSettingsBase : userDataBase;
  where.bugReportFolder = Join(dataBase, kUserFolderName, SeparatorOf(dataBase));
  return where;
}

ProgramLocations LocateProgramFiles() {
  Platform& port = Port();
  return LocateProgramFiles(port.ExecutablePath(), port.UserFolder(UserFolderKind::kSettings),
                            port.UserFolder(UserFolderKind::kData));
}

}  // namespace morvane
