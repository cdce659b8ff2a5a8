// Character properties on Linux, from libunistring's Unicode tables.

#include <unictype.h>
#include <uniwidth.h>

#include "cli/character_types.h"

namespace quorvane {

namespace {

// libunistring's encoding argument only decides East Asian ambiguous characters (①, ★): they
// are wide only for legacy CJK encodings. A UTF-8 terminal shows them one column wide, as
// glibc's wcwidth does.
constexpr const char* kTerminalEncoding = "UTF-8";

}  // namespace

std::size_t TerminalColumnsOf(char32_t code) {
  const int width = uc_width(code, kTerminalEncoding);
  // A control character has no width of its own; counting it as one keeps a cut line short
  // rather than letting it wrap.
  return width < 0 ? 1 : static_cast<std::size_t>(width);
}

bool IsPrintable(char32_t code) {
  return uc_is_print(code);
}

}  // namespace quorvane
