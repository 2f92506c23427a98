// A settings file that cannot be written loses the user's choices: the user is told so once per
// run (the front-end shows the text), not at every later failure and never silently.
#pragma once

#include <optional>
#include <string>

namespace morvane {

// The message to show for a failed save of the settings to `path`, the first time in this run;
// nothing afterwards.
std::optional<std::string> SettingsSaveFailureNotice(const std::string& path);

// Forgets that the notice was given (start of a run; tests).
void ResetSettingsSaveFailureNotice();

}  // namespace morvane
