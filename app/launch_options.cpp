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

}  // namespace morvane
