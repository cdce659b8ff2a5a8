#pragma once

#include <cstddef>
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

// The one ASCII case fold: A-Z and a-z, nothing else. Every other byte is itself, those of
// UTF-8 characters and of CP932 ones too (a text whose second bytes may look like letters folds
// its single-byte characters only: FoldAsciiCase, text/cp932.h).
[[nodiscard]] constexpr char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

[[nodiscard]] constexpr char AsciiUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// ASCII or UTF-8 text with its ASCII letters folded.
[[nodiscard]] inline std::string AsciiLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = AsciiLower(c);
  return lower;
}

[[nodiscard]] inline std::string AsciiUpper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = AsciiUpper(c);
  return upper;
}

// Whether two ASCII or UTF-8 texts are the same but for the case of ASCII letters.
[[nodiscard]] constexpr bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k) {
    if (AsciiLower(a[k]) != AsciiLower(b[k])) return false;
  }
  return true;
}

}  // namespace quorvane
