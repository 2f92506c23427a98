// Files for tests: a fresh empty folder per test, removed with everything in it afterwards, and
// whole-file reads and writes.
#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace morvane::testing_support {

class ScratchFolder {
 public:
  // A new folder in the system's temporary folder, named after the running test (and `label`
  // when given) with a random part, so that programs and tests run side by side never share one.
  explicit ScratchFolder(const std::string& label = "");
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // The path of `name` inside the folder (nothing is created).
  std::string File(const std::string& name) const;

  // Names of the entries directly in the folder.
  std::set<std::string> Entries() const { return EntriesOf(path_); }
  static std::set<std::string> EntriesOf(const std::filesystem::path& folder);

 private:
  std::filesystem::path path_;
};

// The file's bytes, exactly; empty when it cannot be read.
std::string ReadBytes(const std::filesystem::path& path);
// Replaces the file's content with `bytes`, exactly; false when it cannot be written.
bool WriteBytes(const std::filesystem::path& path, const std::string& bytes);

}  // namespace morvane::testing_support
