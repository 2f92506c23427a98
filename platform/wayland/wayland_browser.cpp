#include "platform/wayland/wayland_browser.h"

#include <algorithm>
#include <cctype>

namespace morvane::wayland {
namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

BrowserKind ClassifyAppId(std::string_view appId) {
  const std::string id = Lower(appId);
  const bool braveApp = StartsWith(id, "brave-") && !StartsWith(id, "brave-browser");
  if (StartsWith(id, "chrome-") || StartsWith(id, "msedge-") || braveApp) {
    return BrowserKind::kChromiumApp;
  }
  static constexpr std::string_view kTabbed[] = {"chromium", "google-chrome", "microsoft-edge",
                                                 "brave-browser", "vivaldi"};
  for (const std::string_view name : kTabbed) {
    if (StartsWith(id, name)) return BrowserKind::kChromiumTabbed;
  }
  if (StartsWith(id, "firefox") || id == "org.mozilla.firefox") return BrowserKind::kFirefox;
  return BrowserKind::kNone;
}

}  // namespace morvane::wayland
