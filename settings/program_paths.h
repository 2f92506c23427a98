// Where the program's files are: its folder, the settings file beside it, and the full path of a
// file named relative to that folder (the start-up sound).
//
// Both '\' and '/' are taken as folder separators when reading a path. Paths this code builds use
// one separator throughout: the executable path's own (GetProgramFolder, SettingsFilePathFor), or
// kPathSeparator, the system's ('\' on Windows, '/' elsewhere), for MakeFullPath.
#pragma once

#include <string>
#include <string_view>

namespace morvane {

#ifdef _WIN32
constexpr char kPathSeparator = '\\';
#else
constexpr char kPathSeparator = '/';
#endif

// The settings file's name, beside the executable.
inline constexpr std::string_view kSettingsFileName = "Tamsel.ini";

// The executable's path up to, not including, its last separator; empty when the path has none.
std::string ProgramFolderOf(std::string_view executablePath);
// ProgramFolderOf(Port().ExecutablePath()).
std::string GetProgramFolder();

// The executable's path with everything after its last separator replaced by "Tamsel.ini"; empty
// when the executable's path is unknown or has no separator (there is then no settings file:
// reads give defaults and writes fail, rather than landing in whatever folder is current).
std::string SettingsFilePathFor(std::string_view executablePath);

// Whether a file name is absolute: it starts with a drive letter and a colon, or with a separator
// (a rooted or network path on Windows, an absolute path elsewhere).
bool IsAbsoluteFileName(std::string_view file);

// The full path of `file`, named relative to `folder`:
//  - an absolute `file` is returned exactly as it is;
//  - otherwise every separator of folder and file becomes `separator`, the folder gets one
//    separator at its end, doubled separators in the folder collapse into one (a leading "\\" of a
//    network folder is kept when the separator is '\'), and the file is appended. A directory part
//    in the file (forward or backward slashes) is placed under the folder.
// An empty folder with a relative file gives the empty text: no full path can be known.
std::string MakeFullPath(std::string_view folder, std::string_view file,
                         char separator = kPathSeparator);

}  // namespace morvane
