#include "cli/windows_unicode.h"

#include <windows.h>

namespace quorvane {

namespace {

// The character types of one code point (CT_CTYPE1 or CT_CTYPE3), or 0 when it has none.
WORD TypesOf(char32_t code, DWORD kind) {
  wchar_t units[2];
  int count = 1;
  if (code >= 0x10000) {
    units[0] = static_cast<wchar_t>(0xD800 + ((code - 0x10000) >> 10));
    units[1] = static_cast<wchar_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    count = 2;
  } else {
    units[0] = static_cast<wchar_t>(code);
  }
  WORD types[2] = {};
  if (!::GetStringTypeW(kind, units, count, types)) return 0;
  return types[0];
}

}  // namespace

DecodedCharacter DecodeUtf8At(std::string_view text, std::size_t position) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[position + k]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {lead, 1, true};
  const std::size_t size = lead >= 0xF5   ? 0
                           : lead >= 0xF0 ? 4
                           : lead >= 0xE0 ? 3
                           : lead >= 0xC2 ? 2
                                          : 0;
  if (size == 0) return {};
  // A sequence cut short (by the text's end or by a byte that does not continue it) is one
  // U+FFFD for all the bytes it has, as libunistring takes it.
  char32_t code = lead & (0x7F >> size);
  for (std::size_t k = 1; k < size; ++k) {
    if (position + k >= text.size() || (byte(k) & 0xC0) != 0x80) return {0xFFFD, k, false};
    code = (code << 6) | (byte(k) & 0x3F);
  }
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kSmallest[size] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
  return {code, size, true};
}

std::size_t TerminalColumnsOf(char32_t code) {
  if (code < 0x20 || code == 0x7F) return 1;
  const WORD types = TypesOf(code, CT_CTYPE3);
  if ((types & C3_NONSPACING) != 0) return 0;
  return (types & (C3_FULLWIDTH | C3_IDEOGRAPH)) != 0 ? 2 : 1;
}

bool IsPrintable(char32_t code) {
  if (code < 0x20 || (code >= 0x7F && code < 0xA0)) return false;
  const WORD types = TypesOf(code, CT_CTYPE1);
  return (types & C1_DEFINED) != 0 && (types & C1_CNTRL) == 0;
}

}  // namespace quorvane
