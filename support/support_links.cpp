#include "support/support_links.h"

#include <string>

#include "platform/port.h"

namespace morvane {

bool HelpFile() {
  return Port().OpenUrl(std::string(kSupportLinks.instructions));
}

bool Forum() {
  return Port().OpenUrl(std::string(kSupportLinks.website));
}

bool RequestAFeature() {
  return Port().OpenUrl(std::string(kSupportLinks.featureRequest));
}

bool OpenGamePage() {
  return Port().OpenUrl(std::string(kSupportLinks.gamePage));
}

}  // namespace morvane
