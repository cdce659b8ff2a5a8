#include "datum/datum.h"

#include "text/ascii_text.h"

namespace quorvane {

std::optional<Datum> ParseDatum(std::string_view text) {
  for (const DatumName& name : kDatumNames) {
    if (EqualsIgnoringAsciiCase(name.text, text)) return name.datum;
  }
  return std::nullopt;
}

std::string_view DatumDescription(Datum datum) {
  return datum == Datum::Tokyo ? "the Tokyo datum (EPSG:4301)" : "WGS 84 (EPSG:4326)";
}

}  // namespace quorvane
