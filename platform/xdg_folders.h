// The XDG base directory rule for the user's folders on Linux and other free desktops: the
// variable's value when it is an absolute path, otherwise the default under the home folder.
#pragma once

#include <string>

#include "platform/port.h"

namespace morvane {

// `xdgValue` is $XDG_CONFIG_HOME (kSettings) or $XDG_DATA_HOME (kData), `home` is $HOME; either
// may be null. Empty when neither gives an absolute path (a relative value is ignored, as the rule
// says).
std::string XdgUserFolder(UserFolderKind kind, const char* xdgValue, const char* home);

}  // namespace morvane
