// The About box (template 100): the program's icon and name, the maker's support address and
// website as two blue links, and the legal and trademark notices.
#pragma once

#include <string_view>

#include "gui/win32/win32_api.h"

namespace morvane {

// What the About box shows and opens. This build's configuration: change it here.
struct AboutBoxTexts {
  std::string_view websiteAddress;  // shown in the website link
  std::string_view supportAddress;  // shown in the contact link
  std::string_view contactPage;     // opened by the contact link
  std::string_view legalNotice;
  std::string_view trademarkNotice;
};

extern const AboutBoxTexts kAboutBoxTexts;

// Runs the About box modally over `owner`.
void RunAboutBox(HINSTANCE instance, HWND owner);

}  // namespace morvane
