// The one QApplication of the Qt tests, on the offscreen platform, and a settings folder of the
// test's own.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/null_platform.h"

class QWidget;

namespace morvane {

// Creates the application on first use (QT_QPA_PLATFORM=offscreen).
void EnsureQtApplication();

// Processes Qt events for about `milliseconds`, or until `done` holds.
void ProcessEventsFor(int milliseconds, const std::function<bool()>& done = {});

// Runs `action` on the modal dialog that opens next, once it is up (polled from a timer).
void WhenModalOpens(std::function<void(QWidget& dialog)> action);

// A desktop with nothing on it whose executable lies in a fresh temporary folder, so that the
// settings file ("Tamsel.ini" beside it) belongs to the test. The folder is removed afterwards.
class TempProgramPlatform : public NullPlatform {
 public:
  TempProgramPlatform();
  ~TempProgramPlatform() override;
  std::string ExecutablePath() override { return (folder_ / "morvane").string(); }
  bool OpenUrl(const std::string& url) override {
    openedUrls.push_back(url);
    return true;
  }
  bool PlayWavAsync(const std::string& path) override {
    playedSounds.push_back(path);
    return true;
  }

  const std::filesystem::path& Folder() const { return folder_; }
  std::filesystem::path SettingsFile() const { return folder_ / "Tamsel.ini"; }

  std::vector<std::string> openedUrls;
  std::vector<std::string> playedSounds;

 private:
  std::filesystem::path folder_;
};

}  // namespace morvane
