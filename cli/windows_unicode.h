#pragma once

#include <cstddef>
#include <string_view>

// Windows has no libunistring: the UTF-8 decoding and the character properties that the
// converter's terminal output needs, from the system's own character types. Windows only.
namespace quorvane {

struct DecodedCharacter {
  char32_t code = 0xFFFD;
  std::size_t length = 1;  // bytes taken, all those of a sequence cut short
  bool valid = false;
};

// The character that starts at `position` (which is inside `text`).
DecodedCharacter DecodeUtf8At(std::string_view text, std::size_t position);

// Full-width and ideographic characters two columns, non-spacing marks none, the rest one.
std::size_t TerminalColumnsOf(char32_t code);

// A defined character that is neither a control nor a surrogate.
bool IsPrintable(char32_t code);

}  // namespace quorvane
