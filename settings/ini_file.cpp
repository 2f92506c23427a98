#include "settings/ini_file.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace morvane {
namespace fs = std::filesystem;

IniFileStatus ReadIniFile(const std::string& path, std::string& text) {
  text.clear();
  if (path.empty()) return IniFileStatus::kUnreadable;
  std::error_code ec;
  const fs::file_status status = fs::status(fs::path(path), ec);
  if (status.type() == fs::file_type::not_found) return IniFileStatus::kMissing;
  if (ec || status.type() != fs::file_type::regular) return IniFileStatus::kUnreadable;
  const std::uintmax_t size = fs::file_size(fs::path(path), ec);
  if (ec) return IniFileStatus::kUnreadable;
  if (size > kMaxIniFileBytes) return IniFileStatus::kTooLarge;

  std::ifstream in(fs::path(path), std::ios::binary);
  if (!in) return IniFileStatus::kUnreadable;
  // Read one byte more than allowed, in case the file grew since its size was taken.
  text.resize(static_cast<std::size_t>(kMaxIniFileBytes) + 1);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (in.bad()) {
    text.clear();
    return IniFileStatus::kUnreadable;
  }
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > kMaxIniFileBytes) {
    text.clear();
    return IniFileStatus::kTooLarge;
  }
  return IniFileStatus::kRead;
}

namespace {

// A name for the temporary file that no other file in the folder has.
bool PickTemporaryName(const fs::path& target, fs::path& out) {
  static std::atomic<uint32_t> counter{0};
  const auto stamp =
      static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path candidate = target;
    candidate += ".new-" + std::to_string(stamp % 1000000007ULL) + "-" +
                 std::to_string(counter.fetch_add(1));
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(candidate, ec);
    if (status.type() == fs::file_type::not_found) {
      out = candidate;
      return true;
    }
  }
  return false;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view text) {
  if (path.empty()) return false;
  std::error_code ec;
  fs::path target(path);
  if (fs::is_symlink(target, ec)) {
    target = fs::weakly_canonical(target, ec);
    if (ec) return false;
  }
  // A file the user made read-only stays as it is, as the platform's own profile calls leave it.
  const fs::file_status existing = fs::status(target, ec);
  const bool exists = !ec && existing.type() != fs::file_type::not_found;
  if (exists && (existing.permissions() & fs::perms::owner_write) == fs::perms::none) return false;

  fs::path temporary;
  if (!PickTemporaryName(target, temporary)) return false;
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    if (out.fail()) {
      fs::remove(temporary, ec);
      return false;
    }
  }
  // The replacement keeps the permissions the user's file had.
  if (exists) fs::permissions(temporary, existing.permissions(), ec);
  fs::rename(temporary, target, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    return false;
  }
  return true;
}

}  // namespace morvane
