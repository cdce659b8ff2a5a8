#pragma once

#include <cstddef>

// What the converter's terminal output needs to know of a character (decoded with text/utf8.h):
// how many columns it takes and whether it can be printed. Linux asks libunistring
// (posix_character_types.cpp), Windows the system's own character types
// (windows_character_types.cpp).
namespace quorvane {

// Wide and full-width characters (漢字, full-width digits) two columns; half-width katakana,
// control pictures, U+FFFD and the East Asian ambiguous characters (①, ★) one; combining
// marks none. A control character counts as one.
[[nodiscard]] std::size_t TerminalColumnsOf(char32_t code);

// A defined character that is neither a control nor a surrogate.
[[nodiscard]] bool IsPrintable(char32_t code);

}  // namespace quorvane
