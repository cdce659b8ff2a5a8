#include "conversion/first_token.h"

namespace quorvane {

namespace {

// Blanks and CRs are not delimiters. No CP932 second byte is one of these, so a byte-wise scan
// never cuts a double-byte character.
template <typename Char>
constexpr Char kDelimiters[] = {'"', ',', '\t', '\n', '\0'};

template <typename Char>
std::basic_string<Char> TokenOf(std::basic_string_view<Char> text) {
  const std::basic_string_view<Char> delimiters{kDelimiters<Char>};
  const std::size_t start = text.find_first_not_of(delimiters);
  if (start == std::basic_string_view<Char>::npos) return {};
  const std::size_t end = text.find_first_of(delimiters, start);
  return std::basic_string<Char>(
      text.substr(start, end == std::basic_string_view<Char>::npos ? end : end - start));
}

}  // namespace

std::string FirstToken(std::string_view text) {
  return TokenOf(text);
}

std::wstring FirstToken(std::wstring_view text) {
  return TokenOf(text);
}

}  // namespace quorvane
