#include "app/launch_options.h"

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

namespace morvane {
namespace {

std::optional<int32_t> ParseGameCount(std::string_view text) {
  int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end || value < 1) return std::nullopt;
  return value;
}

}  // namespace

bool ParseLaunchOptions(const std::vector<std::string>& args, LaunchOptions& out,
                        std::string& error) {
  out = LaunchOptions{};
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    std::string name(arg);
    std::optional<std::string> inlineValue;
    if (const std::size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      name = std::string(arg.substr(0, eq));
      inlineValue = std::string(arg.substr(eq + 1));
    }
    // The value of an option that takes one: after '=' or the next argument.
    auto value = [&](std::string& into) {
      if (inlineValue) {
        into = *inlineValue;
        return true;
      }
      if (i + 1 >= args.size()) return false;
      into = args[++i];
      return true;
    };
    if (name == "--autoplay" && !inlineValue) {
      out.autoPlay = true;
    } else if (name == "--strong" && !inlineValue) {
      out.strongPlay = true;
    } else if (name == "--trace") {
      if (!value(out.traceFile) || out.traceFile.empty()) {
        error = "--trace needs a file name";
        return false;
      }
    } else if (name == "--games") {
      std::string text;
      const bool given = value(text);
      const std::optional<int32_t> count = given ? ParseGameCount(text) : std::nullopt;
      if (!count) {
        error = given ? "--games needs a whole number of 1 or more, not '" + text + "'"
                      : "--games needs a number";
        return false;
      }
      out.quitAfterGames = *count;
    } else {
      error = "unknown option '" + std::string(arg) + "'";
      return false;
    }
  }
  return true;
}

const char* LaunchOptionsUsage() {
  return "[--trace FILE] [--autoplay] [--games N] [--strong]";
}

std::string LaunchHelpText(const std::string& program) {
  return "usage: " + program + " " + LaunchOptionsUsage() +
         "\n"
         "Morvane watches a four-pile solitaire game shown in a web browser, shows the best move\n"
         "and, when asked, plays the moves itself.\n"
         "\n"
         "  --autoplay      press AutoPlay once the game is found\n"
         "  --games N       close after N games have been counted\n"
         "  --trace FILE    append the status line's changes and the commands to FILE\n"
         "  --help          show this text and exit\n"
         "  --version       show the version and exit\n"
         "\n"
         "Settings are kept in Tamsel.ini beside the program when one is there, or when the\n"
         "program's folder is writable and the program was not installed; an installed copy keeps\n"
         "them in the user's folder ($XDG_CONFIG_HOME/morvane, by default ~/.config/morvane, on\n"
         "Linux; %APPDATA%\\Morvane on Windows), and its bug reports in the user's data folder\n"
         "($XDG_DATA_HOME/morvane, by default ~/.local/share/morvane; %LOCALAPPDATA%\\Morvane).\n";
}

}  // namespace morvane
