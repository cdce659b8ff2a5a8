#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvane {

// A message line names what it is about (a point's name, a text, a value) in quotes; the text
// comes from a document and may be any length. A line shows at most this many of its
// characters, then "…", so that a 10 MB name still makes a line that a person can read.
inline constexpr std::size_t kShownSubjectCharacters = 40;

// `utf8` as a line shows it; a run of bytes that are no UTF-8 counts as one character.
[[nodiscard]] std::string ShownSubject(std::string_view utf8);

}  // namespace quorvane
