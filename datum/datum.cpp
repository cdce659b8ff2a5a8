/*
 * Scans kDatumNames in order, ignoring ASCII case, and returns the datum of the first match.
 */
#include "datum/datum.h"

#include "text/ascii_text.h"

namespace quorvane {

std::optional<Datum> ParseDatum(std::string_view text) {
  for (const DatumName& name : kDatumNames) {
    if (EqualsIgnoringAsciiCase(name.text, text)) return name.datum;
  }
  return std::nullopt;
}

}  // namespace quorvane
