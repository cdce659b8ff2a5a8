#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

#include "datum/geo_point.h"

namespace quorvane {

// A Tokyo-datum position as a point file carries it: 1/256 arc-second units, east and north.
struct TokyoUnits {
  std::uint32_t longitude = 0;
  std::uint32_t latitude = 0;

  bool operator==(const TokyoUnits&) const = default;
};

// A position that a user typed or pasted: WGS 84 decimal degrees (GeoPoint), or the Tokyo-datum
// DMS texts of a point file, taken as they are.
using TypedPosition = std::variant<GeoPoint, TokyoUnits>;

// The position in one of the forms that users copy, blanks around it ignored:
// - Google Maps' "35.681236, 139.767125": latitude first, a comma and/or blanks between;
// - an RFC 5870 geo URI, "geo:35.681236,139.767125", with an altitude and parameters allowed,
//   but only on WGS 84 (no crs other than wgs84);
// - two DMS texts as a point file carries them, " 35.39.29.123" and "139.45.30.500", blanks, a
//   tab or a comma between: the one beyond 90 degrees is the longitude, else the first is.
// None for anything else, or for degrees beyond -90..90 and -180..180.
[[nodiscard]] std::optional<TypedPosition> ReadTypedPosition(std::string_view text);

}  // namespace quorvane
