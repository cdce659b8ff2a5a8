// Character properties on Windows, which has no libunistring: the system's own character types.

#include <windows.h>

#include "cli/character_types.h"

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
