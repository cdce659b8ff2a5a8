#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// UTF-8, decoded and encoded by hand in this one place for the whole program: file names shown
// on Linux, the converter's terminal columns and quoting, sound names, the fixed Japanese texts
// that the compiler converts, and the CP932 table that the build generates. Everything here is
// constexpr, so the compiler can use it as well as the program.
namespace quorvane {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;
inline constexpr char32_t kLastCodePoint = 0x10FFFF;

struct Utf8Character {
  char32_t code = kReplacementCharacter;  // U+FFFD when not valid
  // Bytes taken: a whole character; for bytes that start none, the longest start of a
  // well-formed sequence there (at least one byte), so that each such run is one U+FFFD, as
  // Unicode recommends and libunistring and the terminals do.
  std::size_t length = 1;
  bool valid = false;
};

// The character that starts at `position`, which is inside `text`. Well-formed means: no
// overlong form, no surrogate (U+D800..U+DFFF), nothing above U+10FFFF, no sequence cut short.
[[nodiscard]] constexpr Utf8Character DecodeUtf8At(std::string_view text, std::size_t position) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[position + k]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {lead, 1, true};
  // The range of the second byte is narrower after some leads: that is what keeps out overlong
  // forms (E0, F0), surrogates (ED) and code points above U+10FFFF (F4).
  std::size_t size = 0;
  char32_t code = 0;
  unsigned char second_low = 0x80, second_high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    size = 2, code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    size = 3, code = lead & 0x0F;
    if (lead == 0xE0) second_low = 0xA0;
    if (lead == 0xED) second_high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    size = 4, code = lead & 0x07;
    if (lead == 0xF0) second_low = 0x90;
    if (lead == 0xF4) second_high = 0x8F;
  } else {
    return {};
  }
  for (std::size_t k = 1; k < size; ++k) {
    const unsigned char low = k == 1 ? second_low : 0x80, high = k == 1 ? second_high : 0xBF;
    if (position + k >= text.size() || byte(k) < low || byte(k) > high) {
      return {kReplacementCharacter, k, false};
    }
    code = (code << 6) | (byte(k) & 0x3F);
  }
  return {code, size, true};
}

// Whether the whole text is well-formed UTF-8.
[[nodiscard]] constexpr bool IsUtf8(std::string_view text) {
  for (std::size_t position = 0; position < text.size();) {
    const Utf8Character character = DecodeUtf8At(text, position);
    if (!character.valid) return false;
    position += character.length;
  }
  return true;
}

// Appends the UTF-8 form of `code`, which is a code point up to U+10FFFF and no surrogate.
constexpr void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

[[nodiscard]] constexpr std::string EncodeUtf8(char32_t code) {
  std::string out;
  AppendUtf8(out, code);
  return out;
}

// U+FEFF in UTF-8, the byte order mark that an editor or a spreadsheet may put first.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// The mark is no part of the text: the text after it, and whether it was there.
struct Utf8Marked {
  std::string_view text;
  bool marked = false;
};

[[nodiscard]] constexpr Utf8Marked SplitUtf8ByteOrderMark(std::string_view bytes) {
  if (!bytes.starts_with(kUtf8ByteOrderMark)) return {bytes, false};
  return {bytes.substr(kUtf8ByteOrderMark.size()), true};
}

}  // namespace quorvane
