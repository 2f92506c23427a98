// The browser's page area as it shows on the simulated screen, saved as a picture.
#pragma once

#include <string>

#include "platform/sim/sim_browser.h"
#include "platform/sim/sim_platform.h"

namespace morvane {

// Writes the page area of `browser`, as composed on `desktop`'s screen, to a 24-bit BMP file.
bool SavePagePicture(SimPlatform& desktop, const SimBrowser& browser, const std::string& path);

}  // namespace morvane
