#include "practice-host/host_options.h"

#include <charconv>
#include <limits>

namespace morvane::practice_host {
namespace {

template <typename Number>
bool ParseWhole(const std::string& text, Number& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  const auto [stop, failure] = std::from_chars(text.data(), end, out);
  return failure == std::errc() && stop == end;
}

// "WxH+X+Y" with W and H positive; X and Y may be negative ("+-10").
bool ParseGeometry(const std::string& text, HostOptions& out) {
  const auto cross = text.find('x');
  const auto plus = text.find('+');
  if (cross == std::string::npos || plus == std::string::npos || plus < cross) return false;
  const auto secondPlus = text.find('+', plus + 1);
  if (secondPlus == std::string::npos) return false;
  int32_t w = 0, h = 0, x = 0, y = 0;
  if (!ParseWhole(text.substr(0, cross), w) ||
      !ParseWhole(text.substr(cross + 1, plus - cross - 1), h) ||
      !ParseWhole(text.substr(plus + 1, secondPlus - plus - 1), x) ||
      !ParseWhole(text.substr(secondPlus + 1), y)) {
    return false;
  }
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return false;
  out.hasGeometry = true;
  out.width = w;
  out.height = h;
  out.x = x;
  out.y = y;
  return true;
}

// A scale factor from 1 to 4 with at most two decimals ("1", "1.25", "1.5") as a percentage.
bool ParseScale(const std::string& text, int32_t& percent) {
  const auto point = text.find('.');
  const std::string whole = text.substr(0, point);
  std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
  if (point != std::string::npos && fraction.empty()) return false;
  if (fraction.size() > 2) return false;
  fraction.resize(2, '0');
  int32_t units = 0, hundredths = 0;
  if (!ParseWhole(whole, units) || !ParseWhole(fraction, hundredths)) return false;
  percent = units * 100 + hundredths;
  return percent >= 100 && percent <= 400;
}

}  // namespace

bool ParseHostOptions(const std::vector<std::string>& args, HostOptions& out, std::string& error) {
  HostOptions parsed;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& name = args[i];
    if (name == "--start-in-game") {
      parsed.startInGame = true;
      continue;
    }
    if (name != "--seed" && name != "--overlay-every" && name != "--log" && name != "--geometry" &&
        name != "--scale") {
      error = "unknown option " + name;
      return false;
    }
    if (i + 1 >= args.size()) {
      error = name + " needs a value";
      return false;
    }
    const std::string& value = args[++i];
    bool ok = true;
    if (name == "--seed") {
      ok = ParseWhole(value, parsed.seed);
    } else if (name == "--overlay-every") {
      ok = ParseWhole(value, parsed.overlayEvery) && parsed.overlayEvery >= 0;
    } else if (name == "--scale") {
      ok = ParseScale(value, parsed.scalePercent);
    } else if (name == "--log") {
      ok = !value.empty();
      parsed.logFile = value;
    } else {
      ok = ParseGeometry(value, parsed);
    }
    if (!ok) {
      error = "bad value for " + name + ": " + value;
      return false;
    }
  }
  out = parsed;
  return true;
}

}  // namespace morvane::practice_host
