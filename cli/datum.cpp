/*
 * Turns a --datum value into a Datum, and names a Datum for messages and as PROJ's coordinate
 * system. Anything that is not Tokyo is named as WGS 84.
 */
#include "cli/datum.h"

#include <string>

#include "common/cp932.h"

namespace quorvane {

std::optional<Datum> ParseDatum(std::string_view text) {
  // Folding to lower case lets "EPSG:4301", "Tokyo" and "WGS84" match the lower-case spellings
  // below.
  const std::string folded = FoldAsciiCase(text, /*to_upper=*/false);
  if (folded == "tokyo" || folded == "epsg:4301" || folded == "4301") return Datum::Tokyo;
  if (folded == "wgs84" || folded == "epsg:4326" || folded == "4326") return Datum::Wgs84;
  return std::nullopt;
}

std::string_view DatumName(Datum datum) {
  return datum == Datum::Tokyo ? "the Tokyo datum (EPSG:4301)" : "WGS 84 (EPSG:4326)";
}

std::string_view DatumCrs(Datum datum) {
  return datum == Datum::Tokyo ? "EPSG:4301" : "EPSG:4326";
}

}  // namespace quorvane
