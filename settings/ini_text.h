// The settings file's text format, worked on in memory: looking a value up and setting one, with
// the rules of the classic private-profile (INI) files.
//
//  - A section starts at a line whose first non-blank character is '[' and that holds a ']'; its
//    name is the text between the '[' and the first ']', blanks around it removed.
//  - Under a section, a line holding '=' is an entry: its key is the text before the first '=',
//    its value the text after it, each with the blanks around it removed. Lines without '=' (and
//    lines before the first section) are kept but never match anything.
//  - Section and key names compare without regard to ASCII letter case. When a section name occurs
//    twice, only its first occurrence is used; when a key occurs twice in it, the first one wins.
//  - A value enclosed in a matching pair of single or double quotes is read without them. A value
//    is read up to a NUL byte it may contain, and at most kMaxIniValueLength bytes of it.
//
// Setting a value rewrites only the value of the matching entry (its key text, indentation and line
// ending stay as they were); a missing entry is inserted after the last non-blank line of its
// section, a missing section is appended at the end together with its entry. Every other byte of
// the text is kept. New lines use the line ending the text already uses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace morvane {

// The longest value a read gives back (the platform's string buffer of 32767, less its zero).
constexpr std::size_t kMaxIniValueLength = 32766;

// The value of `key` in `section`, or nothing when the section or the key is missing.
std::optional<std::string> FindIniValue(std::string_view text, std::string_view section,
                                        std::string_view key);

// An integer as the platform reads it from a value: an optional sign and the decimal digits that
// follow, up to the first other character. A value without digits reads as 0. Numbers beyond the
// 32-bit range saturate at its ends.
int32_t ParseIniInt(std::string_view value);

// Whether a section name, a key, or a value can be written so that it reads back the same. Names
// must be non-empty, free of line breaks and NUL, without blanks around them; a section name may
// not hold ']', a key may not hold '=' nor start with '['. A value may not hold line breaks or NUL.
bool IsWritableIniSection(std::string_view section);
bool IsWritableIniKey(std::string_view key);
bool IsWritableIniValue(std::string_view value);

// What a read gives back for a value stored as `stored`: without the blanks around it and one
// matching pair of quotes, cut at a NUL byte and at kMaxIniValueLength bytes. Values are written
// as given, so a value pasted with quotes around it (a copied path) reads back without them.
std::string_view IniValueAsRead(std::string_view stored);

// `text` with `key` of `section` set to `storedValue`, written as given. `newlineForEmpty` is the
// line ending used when the text has none yet. Names and value must be writable (see above).
std::string SetIniValue(std::string_view text, std::string_view section, std::string_view key,
                        std::string_view storedValue, std::string_view newlineForEmpty);

}  // namespace morvane
