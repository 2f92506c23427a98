#include "settings/ini_text.h"

#include <limits>

namespace morvane {
namespace {

// Blanks around names and values: space, tab, carriage return, vertical tab, form feed, and the
// end-of-file mark (Ctrl+Z) that old editors leave behind.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f' || c == '\x1a';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

char AsciiUpper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  }
  return true;
}

// One line of the text: [begin, contentEnd) is its content without the line ending,
// [contentEnd, end) the ending ("\r\n", "\n" or nothing at the end of the text).
struct Line {
  std::size_t begin = 0;
  std::size_t contentEnd = 0;
  std::size_t end = 0;
};

class LineCursor {
 public:
  explicit LineCursor(std::string_view text) : text_(text) {}

  bool Next(Line& line) {
    if (pos_ >= text_.size()) return false;
    line.begin = pos_;
    const std::size_t newline = text_.find('\n', pos_);
    if (newline == std::string_view::npos) {
      line.contentEnd = line.end = text_.size();
    } else {
      line.end = newline + 1;
      line.contentEnd = (newline > pos_ && text_[newline - 1] == '\r') ? newline - 1 : newline;
    }
    pos_ = line.end;
    return true;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

enum class LineKind { kOther, kSection, kEntry };

struct ParsedLine {
  LineKind kind = LineKind::kOther;
  std::string_view name;       // section name or key
  std::size_t valueBegin = 0;  // entries: offset in the text just after the '='
};

ParsedLine Parse(std::string_view text, const Line& line) {
  ParsedLine parsed;
  const std::string_view content = text.substr(line.begin, line.contentEnd - line.begin);
  const std::string_view trimmed = Trim(content);
  if (!trimmed.empty() && trimmed.front() == '[') {
    const std::size_t close = trimmed.find(']');
    if (close != std::string_view::npos) {
      parsed.kind = LineKind::kSection;
      parsed.name = Trim(trimmed.substr(1, close - 1));
      return parsed;
    }
  }
  const std::size_t equals = content.find('=');
  if (equals != std::string_view::npos) {
    parsed.kind = LineKind::kEntry;
    parsed.name = Trim(content.substr(0, equals));
    parsed.valueBegin = line.begin + equals + 1;
  }
  return parsed;
}

std::string_view DetectNewline(std::string_view text, std::string_view fallback) {
  const std::size_t newline = text.find('\n');
  if (newline == std::string_view::npos) return fallback;
  return (newline > 0 && text[newline - 1] == '\r') ? std::string_view("\r\n")
                                                    : std::string_view("\n");
}

bool HasLineBreakOrNul(std::string_view s) {
  return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

}  // namespace

std::optional<std::string> FindIniValue(std::string_view text, std::string_view section,
                                        std::string_view key) {
  const std::string_view wantedSection = Trim(section);
  const std::string_view wantedKey = Trim(key);
  LineCursor cursor(text);
  Line line;
  bool inSection = false;
  bool sectionSeen = false;
  while (cursor.Next(line)) {
    const ParsedLine parsed = Parse(text, line);
    if (parsed.kind == LineKind::kSection) {
      if (sectionSeen) return std::nullopt;  // left the first section of that name
      inSection = SameName(parsed.name, wantedSection);
      sectionSeen = inSection;
      continue;
    }
    if (!inSection || parsed.kind != LineKind::kEntry || !SameName(parsed.name, wantedKey)) {
      continue;
    }
    return std::string(
        IniValueAsRead(text.substr(parsed.valueBegin, line.contentEnd - parsed.valueBegin)));
  }
  return std::nullopt;
}

int32_t ParseIniInt(std::string_view value) {
  std::size_t i = 0;
  while (i < value.size() && IsBlank(value[i])) ++i;
  bool negative = false;
  if (i < value.size() && (value[i] == '+' || value[i] == '-')) {
    negative = value[i] == '-';
    ++i;
  }
  // Accumulate the magnitude in 64 bits and stop growing once it is past the 32-bit range.
  constexpr int64_t kLimit = static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1;
  int64_t magnitude = 0;
  for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
    if (magnitude <= kLimit) magnitude = magnitude * 10 + (value[i] - '0');
  }
  if (negative) {
    return magnitude >= kLimit ? std::numeric_limits<int32_t>::min()
                               : static_cast<int32_t>(-magnitude);
  }
  return magnitude >= kLimit ? std::numeric_limits<int32_t>::max()
                             : static_cast<int32_t>(magnitude);
}

bool IsWritableIniSection(std::string_view section) {
  return !section.empty() && Trim(section) == section && !HasLineBreakOrNul(section) &&
         section.find(']') == std::string_view::npos;
}

bool IsWritableIniKey(std::string_view key) {
  return !key.empty() && Trim(key) == key && !HasLineBreakOrNul(key) &&
         key.find('=') == std::string_view::npos && key.front() != '[';
}

bool IsWritableIniValue(std::string_view value) {
  return !HasLineBreakOrNul(value);
}

std::string_view IniValueAsRead(std::string_view stored) {
  std::string_view value = Trim(stored);
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  const std::size_t nul = value.find('\0');
  if (nul != std::string_view::npos) value = value.substr(0, nul);
  if (value.size() > kMaxIniValueLength) value = value.substr(0, kMaxIniValueLength);
  return value;
}

std::string SetIniValue(std::string_view text, std::string_view section, std::string_view key,
                        std::string_view storedValue, std::string_view newlineForEmpty) {
  const std::string_view newline = DetectNewline(text, newlineForEmpty);
  std::string entry(key);
  entry += '=';
  entry += storedValue;

  LineCursor cursor(text);
  Line line;
  bool inSection = false;
  bool sectionSeen = false;
  Line lastFilled;  // last non-blank line of the section (its header at first)
  while (cursor.Next(line)) {
    const ParsedLine parsed = Parse(text, line);
    if (parsed.kind == LineKind::kSection) {
      if (sectionSeen) break;
      inSection = SameName(parsed.name, section);
      sectionSeen = inSection;
      if (inSection) lastFilled = line;
      continue;
    }
    if (!inSection) continue;
    if (parsed.kind == LineKind::kEntry && SameName(parsed.name, key)) {
      std::string result;
      result.reserve(text.size() + storedValue.size());
      result.append(text.substr(0, parsed.valueBegin));
      result.append(storedValue);
      result.append(text.substr(line.contentEnd));
      return result;
    }
    if (!Trim(text.substr(line.begin, line.contentEnd - line.begin)).empty()) lastFilled = line;
  }

  std::string result;
  result.reserve(text.size() + section.size() + entry.size() + 8);
  if (sectionSeen) {
    // Insert the entry right after the section's last non-blank line.
    result.append(text.substr(0, lastFilled.end));
    if (lastFilled.end == lastFilled.contentEnd) result.append(newline);  // it ended the text
    result.append(entry);
    result.append(newline);
    result.append(text.substr(lastFilled.end));
    return result;
  }
  result.append(text);
  if (!text.empty() && text.back() != '\n') result.append(newline);
  result += '[';
  result.append(section);
  result += ']';
  result.append(newline);
  result.append(entry);
  result.append(newline);
  return result;
}

}  // namespace morvane
