#pragma once

#include <ostream>

#include "cli/dump_writer.h"

namespace quorvane {

// Whether --list-sounds can be printed in `format` (nullptr: text): text, csv and json; the map
// formats have no place for a table without positions.
[[nodiscard]] bool CanListSounds(const DocumentFormat* format);

// The 65 voice-guidance sounds in the order the dialog lists them, with row, code and name
// (UTF-8), any of which --sound takes. Text: one aligned line each. CSV: RFC 4180 with a header
// row and CRLF, like --dump's. JSON: an array of {"row", "code", "name"}.
void ListSounds(std::ostream& stream, const DocumentFormat* format);

}  // namespace quorvane
