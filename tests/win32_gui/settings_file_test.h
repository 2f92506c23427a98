// A fixture base for the in-process tests of Morvane.exe's windows: the Win32 backend installed as
// the port, and the settings file beside the test program removed before and after each test.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/port.h"
#include "platform/win32/win32_platform.h"
#include "settings/program_paths.h"

namespace morvane {

class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    settingsFile_ = SettingsFilePathFor(platform_.ExecutablePath());
    ASSERT_FALSE(settingsFile_.empty());
    std::remove(settingsFile_.c_str());
  }
  void TearDown() override { std::remove(settingsFile_.c_str()); }

  // Replaces the settings file's content with `text`.
  void WriteSettings(const std::string& text) {
    std::ofstream file(settingsFile_, std::ios::binary);
    file << text;
  }

  win32::Win32Platform platform_;
  ScopedPlatform installed_{platform_};
  std::string settingsFile_;
};

}  // namespace morvane
