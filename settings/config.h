// CConfig: the application's access to its settings file. It holds only the file's path and caches
// nothing: every read and every write goes to the file.
//
// Reads follow the private-profile rules of settings/ini_text.h. A missing file, section or key
// gives the default; so does a file that is not parsed (too large, not a regular file, unreadable;
// see settings/ini_file.h). Values are written as given, and read as the platform's
// private-profile functions read them: blanks around a value and one pair of quotes are dropped.
// Writes keep every other byte of the file, replace it atomically, and return false (the file
// untouched) when the file could not be read whole, when a name or value cannot be stored (line
// breaks, NUL bytes, see IsWritableIni*), or when the file system refused (a missing folder
// included, except for the program's own file in the user's folder, whose folder the first write
// makes).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace morvane {

// The line ending of lines added to a file that has none yet: the platform's own, as its
// private-profile functions write them. Lines added to an existing file take that file's ending.
#ifdef _WIN32
inline constexpr std::string_view kNewFileNewline = "\r\n";
#else
inline constexpr std::string_view kNewFileNewline = "\n";
#endif

class CConfig {
 public:
  // The running program's settings file: beside the executable for a portable copy, in the user's
  // folder for an installed one (LocateProgramFiles().settingsFile, settings/program_locations.h).
  CConfig();
  // An explicit settings file (tests, tools).
  explicit CConfig(std::string path);
  virtual ~CConfig() = default;

  CConfig(const CConfig&) = default;
  CConfig& operator=(const CConfig&) = default;

  const std::string& Path() const { return path_; }

  // The integer at the start of the value (ParseIniInt); the default when the key is missing or
  // its value is empty. A value that does not start with a number reads as 0.
  int32_t GetInt(std::string_view section, std::string_view key, int32_t defaultValue) const;
  std::string GetString(std::string_view section, std::string_view key,
                        std::string_view defaultValue) const;
  // Whether the file holds the key in that section (with any value, an empty one included).
  bool HasKey(std::string_view section, std::string_view key) const;

  // Writes the value in decimal.
  bool SetInt(std::string_view section, std::string_view key, int32_t value) const;
  bool SetString(std::string_view section, std::string_view key, std::string_view value) const;

 private:
  std::string path_;
  bool makeFolder_ = false;  // the user's own settings folder, made by the first write
};

}  // namespace morvane
