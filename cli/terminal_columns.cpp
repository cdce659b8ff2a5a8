#include "cli/terminal_columns.h"

#include "cli/character_types.h"
#include "text/utf8.h"

namespace quorvane {

// A byte that starts no well-formed character is one U+FFFD with the bytes that DecodeUtf8At
// takes for it, as the terminal would show it.
std::size_t DisplayColumns(std::string_view utf8) {
  std::size_t columns = 0;
  for (std::size_t position = 0; position < utf8.size();) {
    const Utf8Character character = DecodeUtf8At(utf8, position);
    columns += TerminalColumnsOf(character.code);
    position += character.length;
  }
  return columns;
}

std::string_view FitColumns(std::string_view utf8, std::size_t columns) {
  std::size_t used = 0;
  std::size_t position = 0;
  while (position < utf8.size()) {
    const Utf8Character character = DecodeUtf8At(utf8, position);
    const std::size_t width = TerminalColumnsOf(character.code);
    if (used + width > columns) break;
    used += width;
    position += character.length;
  }
  return utf8.substr(0, position);
}

}  // namespace quorvane
