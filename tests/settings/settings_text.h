// The settings tests' own helper; the scratch folder and file helpers are the tests' common ones.
#pragma once

#include <string>
#include <string_view>

#include "settings/config.h"
#include "tests/common/scratch_folder.h"

namespace morvane::testing_support {

// `text` written with "\n" endings, as the settings file gets it when it starts empty: with the
// platform's line ending.
inline std::string WithNewFileNewlines(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\n') {
      out += kNewFileNewline;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace morvane::testing_support
