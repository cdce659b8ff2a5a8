/*
 * Looks up a datum name against kDatumNames without regard to ASCII case, and gives each datum a
 * text for messages.
 */
#include "map/datum.h"

#include <string>

#include "text/cp932.h"

namespace quorvane {

std::optional<Datum> ParseDatum(std::string_view text) {
  const std::string folded = FoldAsciiCase(text, /*to_upper=*/false);
  for (const DatumName& name : kDatumNames) {
    if (FoldAsciiCase(name.text, /*to_upper=*/false) == folded) return name.datum;
  }
  return std::nullopt;
}

std::string_view DatumDescription(Datum datum) {
  // Every datum other than Tokyo is described as WGS 84.
  return datum == Datum::Tokyo ? "the Tokyo datum (EPSG:4301)" : "WGS 84 (EPSG:4326)";
}

}  // namespace quorvane
