// What the About box shows and opens, for every front-end: this build's configuration. The
// website is the one the Help menu's "Website" command opens.
#pragma once

#include <string_view>

#include "support/program_info.h"
#include "support/support_links.h"

namespace morvane {

struct AboutTexts {
  std::string_view productLine;
  std::string_view website;         // shown and opened under "Website"
  std::string_view supportAddress;  // shown under "Contact"
  std::string_view contactPage;     // opened by a click under "Contact"
  std::string_view legalNotice;
  std::string_view trademarkNotice;
};

inline constexpr AboutTexts kAboutTexts{
    kProductCaption,
    kSupportLinks.website,
    "support@morvane.example",
    "https://morvane.example/contact",
    "Copyright (C) 2026 the Morvane developers. Morvane reads the game from the screen only and "
    "exchanges no data with any game site.",
    "Quelvo and the names of other games and sites are trademarks of their respective owners, "
    "who do not endorse this program.",
};

}  // namespace morvane
