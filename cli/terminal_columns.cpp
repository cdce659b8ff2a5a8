#include "cli/terminal_columns.h"

#ifdef _WIN32
#include "cli/windows_unicode.h"
#else
#include <unistr.h>
#include <uniwidth.h>
#endif

#include <cstdint>

namespace quorvane {

namespace {

#ifdef _WIN32
using ucs4_t = char32_t;

ucs4_t CodePointAt(std::string_view utf8, std::size_t position, std::size_t& length) {
  const DecodedCharacter character = DecodeUtf8At(utf8, position);
  length = character.length;
  return character.code;
}

std::size_t ColumnsOf(ucs4_t code) {
  return TerminalColumnsOf(code);
}
#else

// libunistring's encoding argument only decides East Asian ambiguous characters (①, ★): they
// are wide only for legacy CJK encodings. A UTF-8 terminal shows them one column wide, as
// glibc's wcwidth does.
constexpr const char* kTerminalEncoding = "UTF-8";

// The code point that starts at `position`, and the number of bytes it takes. A byte that
// starts no well-formed character is one U+FFFD, as the terminal would show it.
ucs4_t CodePointAt(std::string_view utf8, std::size_t position, std::size_t& length) {
  ucs4_t code = 0;
  const int taken = u8_mbtouc(&code, reinterpret_cast<const std::uint8_t*>(utf8.data() + position),
                              utf8.size() - position);
  length = taken > 0 ? static_cast<std::size_t>(taken) : 1;
  return code;
}

std::size_t ColumnsOf(ucs4_t code) {
  const int width = uc_width(code, kTerminalEncoding);
  // A control character has no width of its own; counting it as one keeps a cut line short
  // rather than letting it wrap.
  return width < 0 ? 1 : static_cast<std::size_t>(width);
}
#endif

}  // namespace

std::size_t DisplayColumns(std::string_view utf8) {
  std::size_t columns = 0;
  for (std::size_t position = 0, length = 0; position < utf8.size(); position += length) {
    columns += ColumnsOf(CodePointAt(utf8, position, length));
  }
  return columns;
}

std::string_view FitColumns(std::string_view utf8, std::size_t columns) {
  std::size_t used = 0;
  std::size_t position = 0;
  while (position < utf8.size()) {
    std::size_t length = 0;
    const std::size_t width = ColumnsOf(CodePointAt(utf8, position, length));
    if (used + width > columns) break;
    used += width;
    position += length;
  }
  return utf8.substr(0, position);
}

}  // namespace quorvane
