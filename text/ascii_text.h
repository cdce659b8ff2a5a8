#pragma once

#include <string>
#include <string_view>

namespace quorvane {

// Blanks within a line, and all the white space of a text that may span lines.
inline constexpr std::string_view kBlanks = " \t";
inline constexpr std::string_view kWhiteSpace = " \t\r\n";

// The text without the given characters at either end.
[[nodiscard]] constexpr std::string_view Trimmed(std::string_view text,
                                                 std::string_view characters = kBlanks) {
  const auto first = text.find_first_not_of(characters);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(characters) - first + 1);
}

// ASCII letters in lower case; every other byte (those of UTF-8 characters too) as it is.
[[nodiscard]] constexpr char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

[[nodiscard]] inline std::string AsciiLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = AsciiLower(c);
  return lower;
}

}  // namespace quorvane
