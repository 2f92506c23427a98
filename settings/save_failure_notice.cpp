#include "settings/save_failure_notice.h"

namespace morvane {
namespace {

bool& NoticeGiven() {
  static bool given = false;
  return given;
}

}  // namespace

std::optional<std::string> SettingsSaveFailureNotice(const std::string& path) {
  if (NoticeGiven()) return std::nullopt;
  NoticeGiven() = true;
  return "Morvane could not save your settings to\n" +
         (path.empty() ? std::string("(no settings file is known)") : path) +
         "\n\nThe new choices apply until Morvane closes. Check that the folder exists and can be "
         "written.";
}

void ResetSettingsSaveFailureNotice() {
  NoticeGiven() = false;
}

}  // namespace morvane
