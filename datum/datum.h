#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace quorvane {

// The geodetic datum in which a memory-point file's coordinates are read. Units of this
// generation commonly keep the old Japanese datum; maps want WGS 84.
enum class Datum { Tokyo, Wgs84 };

struct DatumName {
  std::string_view text;
  Datum datum;
};

// The values --datum takes (in any case): the datums' names and their EPSG codes.
inline constexpr std::array<DatumName, 6> kDatumNames = {{{"tokyo", Datum::Tokyo},
                                                          {"wgs84", Datum::Wgs84},
                                                          {"EPSG:4301", Datum::Tokyo},
                                                          {"EPSG:4326", Datum::Wgs84},
                                                          {"4301", Datum::Tokyo},
                                                          {"4326", Datum::Wgs84}}};

// The datum one of kDatumNames names, in any case; std::nullopt for anything else.
[[nodiscard]] std::optional<Datum> ParseDatum(std::string_view text);

}  // namespace quorvane
