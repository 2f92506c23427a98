// The application's icons (the window and tray icon 128, the options dialog's play 133 and browse
// 134 buttons), compiled into the binary as Qt resources.
#pragma once

#include <QIcon>
#include <cstdint>

namespace morvane {

constexpr uint16_t kMainIconId = 128;
constexpr uint16_t kPlayIconId = 133;
constexpr uint16_t kBrowseIconId = 134;

// The icon with that resource id; a null icon for any other id.
QIcon AppIcon(uint16_t id);

}  // namespace morvane
