// A fresh empty folder for one test, removed with everything in it afterwards, and small file
// helpers for the settings tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <string_view>

#include "platform/null_platform.h"
#include "settings/config.h"

namespace morvane::testing_support {

// `text` written with "\n" endings, as the settings file gets it when it starts empty: with the
// platform's line ending.
inline std::string WithNewFileNewlines(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\n') {
      out += kNewFileNewline;
    } else {
      out += c;
    }
  }
  return out;
}

class ScratchFolder {
 public:
  ScratchFolder() {
    std::random_device seed;
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("morvane-settings-") + (info ? info->name() : "test") + "-" +
                       std::to_string(seed());
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

  // Names of the entries directly in the folder.
  std::set<std::string> Entries() const { return EntriesOf(path_); }
  static std::set<std::string> EntriesOf(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

 private:
  std::filesystem::path path_;
};

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A backend that knows its executable's path and records the sounds it is asked to play.
class PathPlatform : public NullPlatform {
 public:
  explicit PathPlatform(std::string executablePath) : executablePath_(std::move(executablePath)) {}
  std::string ExecutablePath() override { return executablePath_; }
  bool PlayWavAsync(const std::string& path) override {
    played.push_back(path);
    return true;
  }
  std::vector<std::string> played;

 private:
  std::string executablePath_;
};

}  // namespace morvane::testing_support
