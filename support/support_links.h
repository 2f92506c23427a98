// The support commands of the Options and Help menus that open a web page: the instructions, the
// website, and the feature request page. The addresses are this build's configuration: change them
// here and nowhere else.
#pragma once

#include <string_view>

namespace morvane {

struct SupportLinks {
  std::string_view instructions;
  std::string_view website;
  std::string_view featureRequest;
};

inline constexpr SupportLinks kSupportLinks{
    "https://morvane.example/instructions",
    "https://morvane.example/",
    "https://morvane.example/request-a-feature",
};

// Each opens its page in the default browser through the platform port. False when the page could
// not be opened; the menus report nothing to the user.
bool HelpFile();
bool Forum();
bool RequestAFeature();

}  // namespace morvane
