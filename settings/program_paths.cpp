#include "settings/program_paths.h"

#include "platform/port.h"

namespace morvane {
namespace {

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

bool HasDrive(std::string_view file) {
  return file.size() >= 2 && file[1] == ':' &&
         ((file[0] >= 'A' && file[0] <= 'Z') || (file[0] >= 'a' && file[0] <= 'z'));
}

std::size_t LastSeparator(std::string_view path) {
  return path.find_last_of("\\/");
}

}  // namespace

std::string ProgramFolderOf(std::string_view executablePath) {
  const std::size_t last = LastSeparator(executablePath);
  if (last == std::string_view::npos) return {};
  return std::string(executablePath.substr(0, last));
}

std::string GetProgramFolder() {
  return ProgramFolderOf(Port().ExecutablePath());
}

std::string SettingsFilePathFor(std::string_view executablePath) {
  const std::size_t last = LastSeparator(executablePath);
  if (last == std::string_view::npos) return {};
  std::string path(executablePath.substr(0, last + 1));
  path += kSettingsFileName;
  return path;
}

bool IsAbsoluteFileName(std::string_view file) {
  return HasDrive(file) || (!file.empty() && IsSeparator(file.front()));
}

std::string MakeFullPath(std::string_view folder, std::string_view file, char separator) {
  if (IsAbsoluteFileName(file)) return std::string(file);
  if (folder.empty()) return {};

  std::string result;
  result.reserve(folder.size() + file.size() + 2);
  const bool networkFolder =
      separator == '\\' && folder.size() >= 2 && IsSeparator(folder[0]) && IsSeparator(folder[1]);
  if (networkFolder) result += separator;  // the first of the two leading separators
  for (char c : folder) {
    if (IsSeparator(c)) {
      if (!result.empty() && result.back() == separator && !(networkFolder && result.size() == 1)) {
        continue;  // collapse a doubled separator
      }
      result += separator;
    } else {
      result += c;
    }
  }
  if (result.empty() || result.back() != separator) result += separator;
  for (char c : file) result += IsSeparator(c) ? separator : c;
  return result;
}

}  // namespace morvane
