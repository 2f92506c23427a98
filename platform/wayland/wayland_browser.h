// Browsers on a Wayland desktop are told apart by their app_id, and reported under the same
// class names as on the other desktops (see platform/x11/x11_browser.h).
#pragma once

#include <string>
#include <string_view>

#include "platform/x11/x11_browser.h"

namespace morvane::wayland {

using x11::BrowserKind;

// "chromium", "google-chrome", "microsoft-edge", "brave-browser", "vivaldi-stable": a tabbed
// Chromium-family window; "chrome-<site>-<profile>" (Chromium's --app windows and installed web
// apps): an app window; "firefox", "firefox-esr", "org.mozilla.firefox": Firefox.
BrowserKind ClassifyAppId(std::string_view appId);

// The class name the port reports for a window with this app_id.
std::string ReportedClassName(std::string_view appId);

}  // namespace morvane::wayland
