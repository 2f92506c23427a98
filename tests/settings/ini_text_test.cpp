// The private-profile text rules: lookup, integer reading, and in-place updates.
#include "settings/ini_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <random>
#include <string>

namespace morvane {
namespace {

using std::string_literals::operator""s;

struct LookupCase {
  const char* label;
  std::string text;
  const char* section;
  const char* key;
  std::optional<std::string> expected;
};

TEST(IniLookup, FollowsThePrivateProfileRules) {
  const LookupCase cases[] = {
      {"plain", "[SPEED]\nPlaySpeed:=5\n", "SPEED", "PlaySpeed:", "5"},
      {"names ignore case", "[speed]\nplayspeed:=5\n", "SPEED", "PlaySpeed:", "5"},
      {"blanks around names and value", "  [ SPEED ]  \r\n  PlaySpeed:  =  7 \t\r\n", "SPEED",
       "PlaySpeed:", "7"},
      {"key without colon is another key", "[SPEED]\nPlaySpeed=5\n", "SPEED",
       "PlaySpeed:", std::nullopt},
      {"missing section", "[GENERAL]\nPlaySpeed:=5\n", "SPEED", "PlaySpeed:", std::nullopt},
      {"key in another section", "[GENERAL]\nPlaySpeed:=5\n[SPEED]\n", "SPEED",
       "PlaySpeed:", std::nullopt},
      {"lines before any section belong to none", "PlaySpeed:=5\n[SPEED]\n", "SPEED",
       "PlaySpeed:", std::nullopt},
      {"first of duplicate keys wins", "[SPEED]\nPlaySpeed:=3\nPLAYSPEED:=9\n", "SPEED",
       "PlaySpeed:", "3"},
      {"only the first section of a name counts", "[SPEED]\n[X]\n[speed]\nPlaySpeed:=9\n", "SPEED",
       "PlaySpeed:", std::nullopt},
      {"empty value is found", "[SOUND]\nSoundFile:=\n", "SOUND", "SoundFile:", ""},
      {"double quotes removed", "[SOUND]\nSoundFile:=\" a b \"\n", "SOUND", "SoundFile:", " a b "},
      {"single quotes removed", "[SOUND]\nSoundFile:='x.wav'\n", "SOUND", "SoundFile:", "x.wav"},
      {"unmatched quotes kept", "[SOUND]\nSoundFile:=\"x.wav'\n", "SOUND",
       "SoundFile:", "\"x.wav'"},
      {"value holds '=' after the first", "[SOUND]\nSoundFile:=a=b\n", "SOUND",
       "SoundFile:", "a=b"},
      {"value cut at NUL", "[SOUND]\nSoundFile:=ab\0cd\n"s, "SOUND", "SoundFile:", "ab"},
      {"header without ']' is no section", "[SPEED\nPlaySpeed:=5\n", "SPEED",
       "PlaySpeed:", std::nullopt},
      {"comment line is no entry", "[SPEED]\n;PlaySpeed:=5\n", "SPEED", "PlaySpeed:", std::nullopt},
      {"last line without line ending", "[SPEED]\r\nPlaySpeed:=4", "SPEED", "PlaySpeed:", "4"},
      {"binary bytes around", "\x01\xff\xfe\n[SPEED]\n\x80\x81=\x00\nPlaySpeed:=6\n"s, "SPEED",
       "PlaySpeed:", "6"},
  };
  for (const LookupCase& c : cases) {
    EXPECT_EQ(FindIniValue(c.text, c.section, c.key), c.expected) << c.label;
  }
}

TEST(IniLookup, LongValueIsCutAtTheReadLimit) {
  const std::string text = "[S]\nK:=" + std::string(kMaxIniValueLength + 50, 'v') + "\n";
  const std::optional<std::string> value = FindIniValue(text, "S", "K:");
  ASSERT_TRUE(value.has_value());
  EXPECT_EQ(value->size(), kMaxIniValueLength);
}

TEST(IniInt, ReadsTheNumberAtTheStartOfTheValue) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  const struct {
    const char* value;
    int32_t expected;
  } cases[] = {
      {"2", 2},
      {"-3", -3},
      {"+4", 4},
      {"10slow", 10},
      {"7 8", 7},
      {"0x10", 0},
      {"abc", 0},
      {"-", 0},
      {"", 0},
      {"007", 7},
      {"2147483647", kMax},
      {"2147483648", kMax},
      {"99999999999999999999999999", kMax},
      {"-2147483648", kMin},
      {"-2147483649", kMin},
      {"-99999999999999999999", kMin},
      {"4294967298", kMax},
      {"1.5", 1},
      {"--1", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseIniInt(c.value), c.expected) << c.value;
}

struct UpdateCase {
  const char* label;
  std::string text;
  const char* section;
  const char* key;
  const char* value;
  std::string expected;
};

TEST(IniUpdate, ChangesOnlyWhatItMustAndAppendsWhatIsMissing) {
  const UpdateCase cases[] = {
      {"empty text", "", "SPEED", "PlaySpeed:", "2", "[SPEED]\nPlaySpeed:=2\n"},
      {"value replaced, key text and ending kept",
       "; mine\r\n[speed]\r\n  playspeed: = 9 \r\nx\r\n", "SPEED", "PlaySpeed:", "3",
       "; mine\r\n[speed]\r\n  playspeed: =3\r\nx\r\n"},
      {"first duplicate replaced only", "[S]\nK:=1\nK:=2\n", "S", "K:", "5", "[S]\nK:=5\nK:=2\n"},
      {"missing key goes after the section's last filled line", "[A]\na=1\n\n[B]\nb=2\n", "A",
       "K:", "7", "[A]\na=1\nK:=7\n\n[B]\nb=2\n"},
      {"missing key in a section at the end without line ending", "[A]\r\na=1", "A", "K:", "7",
       "[A]\r\na=1\r\nK:=7\r\n"},
      {"missing section appended with the file's line ending", "[A]\r\na=1\r\n", "B", "K:", "0",
       "[A]\r\na=1\r\n[B]\r\nK:=0\r\n"},
      {"missing section after a last line without ending", "junk", "B", "K:", "0",
       "junk\n[B]\nK:=0\n"},
      {"key of a later duplicate section is not touched", "[A]\n[B]\n[a]\nK:=1\n", "A", "K:", "2",
       "[A]\nK:=2\n[B]\n[a]\nK:=1\n"},
      {"NUL and high bytes elsewhere kept", "\xff\x00\n[A]\nK:=1\n"s, "A", "K:", "2",
       "\xff\x00\n[A]\nK:=2\n"s},
  };
  for (const UpdateCase& c : cases) {
    EXPECT_EQ(SetIniValue(c.text, c.section, c.key, c.value, "\n"), c.expected) << c.label;
  }
}

// Values are written as given and read back as the platform reads them: without the blanks
// around them and one pair of quotes (a path copied with its quotes reads back as the path).
TEST(IniUpdate, ValuesAreWrittenAsGivenAndReadWithoutBlanksAndQuotes) {
  const struct {
    const char* value;
    const char* read;
  } cases[] = {
      {"plain", "plain"},
      {"", ""},
      {" lead", "lead"},
      {"trail\t", "trail"},
      {"\"quoted\"", "quoted"},
      {"'single'", "single"},
      {"\"half", "\"half"},
      {"\"\"twice\"\"", "\"twice\""},
      {"a=b;c", "a=b;c"},
      {"C:\\Sounds\\x.wav", "C:\\Sounds\\x.wav"},
      {"\"C:\\My Sounds\\x.wav\"", "C:\\My Sounds\\x.wav"},
      {"  \"C:\\My Sounds\\x.wav\" ", "C:\\My Sounds\\x.wav"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(IsWritableIniValue(c.value));
    const std::string text = SetIniValue("", "S", "K:", c.value, "\n");
    EXPECT_EQ(text, "[S]\nK:=" + std::string(c.value) + "\n") << c.value;
    EXPECT_EQ(FindIniValue(text, "S", "K:"), std::optional<std::string>(c.read)) << c.value;
    EXPECT_EQ(IniValueAsRead(c.value), c.read) << c.value;
  }
}

TEST(IniUpdate, RefusesNamesAndValuesThatWouldNotReadBack) {
  EXPECT_FALSE(IsWritableIniValue("a\nb"));
  EXPECT_FALSE(IsWritableIniValue("a\rb"));
  EXPECT_FALSE(IsWritableIniValue("a\0b"s));
  EXPECT_FALSE(IsWritableIniKey(""));
  EXPECT_FALSE(IsWritableIniKey("a=b"));
  EXPECT_FALSE(IsWritableIniKey("[x]"));
  EXPECT_FALSE(IsWritableIniKey(" k"));
  EXPECT_FALSE(IsWritableIniSection("a]b"));
  EXPECT_FALSE(IsWritableIniSection(""));
  EXPECT_FALSE(IsWritableIniSection("A\nB"));
  EXPECT_TRUE(IsWritableIniSection("AUTO-PLAY"));
  EXPECT_TRUE(IsWritableIniKey("PlaySoundOnStart2:"));
}

}  // namespace
}  // namespace morvane

namespace morvane {
namespace {

// On any text made of the characters that matter to the format, setting a value and reading it
// back gives the value as a read gives it back, and a second write of the same value changes
// nothing.
TEST(IniUpdate, RoundTripHoldsOnArbitraryTexts) {
  const std::string alphabet = std::string("[]=\n\r \t;\"'kK:sSx\xff") + '\0';
  const char* values[] = {"1", "", " pad ", "\"q\"", "a]b[c=d"};
  std::mt19937 random(12345);
  for (int round = 0; round < 3000; ++round) {
    std::string text(random() % 60, ' ');
    for (char& c : text) c = alphabet[random() % alphabet.size()];
    const char* value = values[round % 5];
    const std::string once = SetIniValue(text, "S", "K:", value, "\n");
    ASSERT_EQ(FindIniValue(once, "s", "k:"), std::optional<std::string>(IniValueAsRead(value)))
        << "text: " << ::testing::PrintToString(text);
    ASSERT_EQ(SetIniValue(once, "S", "K:", value, "\n"), once);
    // What the write dropped from the text lies within one line: every other byte is kept.
    std::size_t prefix = 0;
    while (prefix < text.size() && prefix < once.size() && text[prefix] == once[prefix]) ++prefix;
    std::size_t suffix = 0;
    while (suffix < text.size() - prefix && suffix < once.size() - prefix &&
           text[text.size() - 1 - suffix] == once[once.size() - 1 - suffix]) {
      ++suffix;
    }
    const std::string dropped = text.substr(prefix, text.size() - prefix - suffix);
    ASSERT_EQ(dropped.find('\n'), std::string::npos) << ::testing::PrintToString(text);
  }
}

}  // namespace
}  // namespace morvane
