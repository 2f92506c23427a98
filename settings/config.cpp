#include "settings/config.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "settings/ini_file.h"
#include "settings/ini_text.h"
#include "settings/program_locations.h"

namespace morvane {
namespace {

std::optional<std::string> ReadValue(const std::string& path, std::string_view section,
                                     std::string_view key) {
  std::string text;
  if (ReadIniFile(path, text) != IniFileStatus::kRead) return std::nullopt;
  return FindIniValue(text, section, key);
}

}  // namespace

CConfig::CConfig() {
  const ProgramLocations where = LocateProgramFiles();
  path_ = where.settingsFile;
  makeFolder_ = !where.settingsBesideProgram;
}

CConfig::CConfig(std::string path) : path_(std::move(path)) {}

int32_t CConfig::GetInt(std::string_view section, std::string_view key,
                        int32_t defaultValue) const {
  const std::optional<std::string> value = ReadValue(path_, section, key);
  if (!value || value->empty()) return defaultValue;
  return ParseIniInt(*value);
}

std::string CConfig::GetString(std::string_view section, std::string_view key,
                               std::string_view defaultValue) const {
  std::optional<std::string> value = ReadValue(path_, section, key);
  if (!value) return std::string(defaultValue);
  return std::move(*value);
}

bool CConfig::HasKey(std::string_view section, std::string_view key) const {
  return ReadValue(path_, section, key).has_value();
}

bool CConfig::SetInt(std::string_view section, std::string_view key, int32_t value) const {
  return SetString(section, key, std::to_string(value));
}

bool CConfig::SetString(std::string_view section, std::string_view key,
                        std::string_view value) const {
  if (!IsWritableIniSection(section) || !IsWritableIniKey(key) || !IsWritableIniValue(value)) {
    return false;
  }
  std::string text;
  const IniFileStatus status = ReadIniFile(path_, text);
  if (status != IniFileStatus::kRead && status != IniFileStatus::kMissing) return false;
  const std::string updated = SetIniValue(text, section, key, value, kNewFileNewline);
  // A value longer than a read gives back would not survive the round trip.
  if (value.size() > kMaxIniValueLength || updated.size() > kMaxIniFileBytes) return false;
  if (status == IniFileStatus::kMissing && makeFolder_) {
    // The first write into the user's folder makes that folder.
    const std::filesystem::path folder = std::filesystem::path(path_).parent_path();
    std::error_code ec;
    if (!folder.empty() && !std::filesystem::exists(folder, ec)) {
      std::filesystem::create_directories(folder, ec);
    }
  }
  return WriteFileAtomically(path_, updated);
}

}  // namespace morvane
