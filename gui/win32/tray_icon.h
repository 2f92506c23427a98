// The main dialog's icon in the notification area: one record, filled once and added or removed
// as a whole. It calls back with the dialog's tray message; the icon id arrives as the first
// parameter and the mouse message as the second.
#pragma once

#include "gui/win32/win32_api.h"

namespace morvane {

class TrayIcon {
 public:
  // Fills the record (the icon is not shown yet).
  void Init(HWND owner, HICON icon);
  // Adds the icon; false when the shell refused.
  bool Add();
  // Removes the icon; removing an icon that is not there does nothing.
  void Remove();
  bool IsShown() const { return shown_; }

 private:
  NOTIFYICONDATAA data_{};
  bool shown_ = false;
};

}  // namespace morvane
