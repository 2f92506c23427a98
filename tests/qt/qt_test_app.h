// The one QApplication of the Qt tests, on the offscreen platform, and a settings folder of the
// test's own.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/sim/sim_platform.h"
#include "tests/common/scratch_folder.h"

class QWidget;

namespace morvane {

// Creates the application on first use (QT_QPA_PLATFORM=offscreen).
void EnsureQtApplication();

// Processes Qt events for about `milliseconds`, or until `done` holds.
void ProcessEventsFor(int milliseconds, const std::function<bool()>& done = {});

// Runs `action` on the modal dialog that opens next, once it is up (polled from a timer).
void WhenModalOpens(std::function<void(QWidget& dialog)> action);

// A simulated desktop with nothing on it whose executable lies in a scratch folder of the test, so
// that the settings file ("Tamsel.ini" beside it) belongs to the test.
class TempProgramPlatform : public SimPlatform {
 public:
  TempProgramPlatform() { SetExecutablePath(folder_.File("morvane")); }

  const std::filesystem::path& Folder() const { return folder_.Path(); }
  std::filesystem::path SettingsFile() const { return folder_.Path() / "Tamsel.ini"; }

 private:
  testing_support::ScratchFolder folder_;
};

}  // namespace morvane
