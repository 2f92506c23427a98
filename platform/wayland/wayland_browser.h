// Browsers on a Wayland desktop are told apart by their app_id, into the kinds the X11 backend
// knows (see platform/x11/x11_browser.h).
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

}  // namespace morvane::wayland
