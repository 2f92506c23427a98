// Reading and replacing the settings file as a whole, safely.
//
// Reads are bounded: a file larger than kMaxIniFileBytes, or anything that is not a regular file
// (a folder, a pipe, a device), is not parsed. Such a file is never written either, so that no
// write can drop the lines it could not read. Writes go to a new file beside the target which then
// replaces the target in one rename, so that a crash in the middle leaves the old file whole.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace morvane {

// Far beyond any settings file this program writes (a few hundred bytes), small enough to parse at
// once on every read.
constexpr std::uintmax_t kMaxIniFileBytes = 1u << 20;

enum class IniFileStatus {
  kRead,        // `text` holds the whole file
  kMissing,     // no file there: reads give defaults, a write creates it
  kTooLarge,    // larger than kMaxIniFileBytes: neither parsed nor written
  kUnreadable,  // not a regular file, or it could not be read: neither parsed nor written
};

IniFileStatus ReadIniFile(const std::string& path, std::string& text);

// Replaces the file at `path` (following a symbolic link to its target) with `text`: writes a
// temporary file in the same folder with the target's permissions, then renames it over the
// target. False, with the target untouched and no temporary file left behind, when any step fails
// or the target is read-only.
bool WriteFileAtomically(const std::string& path, std::string_view text);

}  // namespace morvane
