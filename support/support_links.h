// The support commands of the Options and Help menus that open a web page: the instructions, the
// website, and the feature request page; and the Rooms menu's game page on the game site. The
// addresses are this build's configuration: change them here and nowhere else.
#pragma once

#include <string_view>

namespace morvane {

struct SupportLinks {
  std::string_view instructions;
  std::string_view website;
  std::string_view featureRequest;
  std::string_view gamePage;  // the game's page on the game site (Rooms / Quelvo)
};

inline constexpr SupportLinks kSupportLinks{
    "https://morvane.example/instructions",
    "https://morvane.example/",
    "https://morvane.example/request-a-feature",
    "https://games.example/quelvo",
};

// Each opens its page in the default browser through the platform port. False when the page could
// not be opened; the menus report nothing to the user.
bool HelpFile();
bool Forum();
bool RequestAFeature();
bool OpenGamePage();

}  // namespace morvane
