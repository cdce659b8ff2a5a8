#pragma once

#include <optional>
#include <string_view>

namespace quorvane {

// The geodetic datum in which a memory-point file's coordinates are read. Units of this
// generation commonly keep the old Japanese datum; maps want WGS 84.
enum class Datum { Tokyo, Wgs84 };

// "tokyo" or "wgs84" in any case, or their EPSG codes ("EPSG:4301", "4301", "EPSG:4326",
// "4326"); std::nullopt for anything else.
std::optional<Datum> ParseDatum(std::string_view text);

// "the Tokyo datum (EPSG:4301)", "WGS 84 (EPSG:4326)"
std::string_view DatumName(Datum datum);

// The EPSG code of the datum's geographic coordinate system, as PROJ names it.
std::string_view DatumCrs(Datum datum);

}  // namespace quorvane
