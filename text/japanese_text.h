#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/cp932_table.h"
#include "text/utf8.h"

// The program's fixed Japanese texts are written once, in UTF-8, as kJapanese<"..."> next to
// the rule that uses them; the compiler makes their CP932 bytes from the encoding table that the
// build generates with iconv (tools/cp932_table_generator.cpp). A character without a CP932 form
// stops the build.
namespace quorvane {

// A fixed Japanese text: what a reader sees in the source and the CP932 bytes the program uses.
struct JapaneseText {
  std::string_view readable;  // UTF-8
  std::string_view cp932;
};

namespace japanese_text_detail {

// A string literal as a template argument.
template <std::size_t N>
struct Utf8Literal {
  char text[N]{};
  constexpr Utf8Literal(const char (&literal)[N]) { std::copy_n(literal, N, text); }
  constexpr std::string_view View() const { return {text, N - 1}; }
};

// The code point that starts at `at` in well-formed UTF-8; `at` moves past it.
constexpr char32_t NextCodePoint(std::string_view text, std::size_t& at) {
  const Utf8Character character = DecodeUtf8At(text, at);
  if (!character.valid) throw "a Japanese text is not well-formed UTF-8";
  at += character.length;
  return character.code;
}

// The CP932 bytes of one code point, as one or two bytes in a 16-bit value.
constexpr std::uint16_t Cp932Of(char32_t c) {
  const auto& entries = cp932_table::kEntries;
  const auto found = std::lower_bound(
      entries.begin(), entries.end(), c,
      [](std::uint32_t entry, char32_t code_point) { return (entry >> 16) < code_point; });
  if (c > 0xFFFF || found == entries.end() || (*found >> 16) != c) {
    throw "a Japanese text holds a character that CP932 cannot express";
  }
  return static_cast<std::uint16_t>(*found & 0xFFFF);
}

constexpr std::size_t Cp932Size(std::string_view utf8) {
  std::size_t size = 0;
  for (std::size_t at = 0; at < utf8.size();)
    size += Cp932Of(NextCodePoint(utf8, at)) > 0xFF ? 2 : 1;
  return size;
}

template <std::size_t Size>
constexpr std::array<char, Size + 1> EncodeCp932(std::string_view utf8) {
  std::array<char, Size + 1> bytes{};
  std::size_t out = 0;
  for (std::size_t at = 0; at < utf8.size();) {
    const std::uint16_t code = Cp932Of(NextCodePoint(utf8, at));
    if (code > 0xFF) bytes[out++] = static_cast<char>(code >> 8);
    bytes[out++] = static_cast<char>(code & 0xFF);
  }
  return bytes;
}

template <Utf8Literal Text>
struct Cp932Bytes {
  static constexpr std::size_t kSize = Cp932Size(Text.View());
  static constexpr std::array<char, kSize + 1> kBytes = EncodeCp932<kSize>(Text.View());
};

}  // namespace japanese_text_detail

// kJapanese<"読み込みに失敗しました。"> is that text with its CP932 bytes.
template <japanese_text_detail::Utf8Literal Text>
inline constexpr JapaneseText kJapanese{
    Text.View(), std::string_view(japanese_text_detail::Cp932Bytes<Text>::kBytes.data(),
                                  japanese_text_detail::Cp932Bytes<Text>::kSize)};

}  // namespace quorvane
