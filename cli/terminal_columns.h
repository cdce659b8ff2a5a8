#pragma once

#include <cstddef>
#include <string_view>

// How wide a UTF-8 text is on a terminal, character by character (cli/character_types.h): wide
// and full-width characters (漢字, full-width digits) take two columns; half-width katakana,
// control pictures, U+FFFD and the East Asian ambiguous characters (①, ★) one; combining marks
// none.
namespace quorvane {

std::size_t DisplayColumns(std::string_view utf8);

// The longest prefix of the text that fits into `columns`, never cut inside a character.
std::string_view FitColumns(std::string_view utf8, std::size_t columns);

}  // namespace quorvane
