#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "datum/datum.h"
#include "datum/tokyo_datum.h"

namespace quorvane {

// A place on the earth in WGS 84 decimal degrees, east and north positive.
struct GeoPosition {
  double longitude = 0.0;
  double latitude = 0.0;
  // How it was taken from the file's datum; none when the file holds WGS 84 and nothing moved.
  std::optional<DatumMethod> method;
};

// The method by which a dump's position was placed, as documents record it: DatumMethodName's
// name, or kUntransformedName for a position taken as stored.
inline constexpr std::string_view kUntransformedName = "none";
[[nodiscard]] std::string_view PlacementName(std::optional<DatumMethod> method);

// Turns the coordinate units of a memory-point file, read in a given datum, into WGS 84
// positions for maps. From the Tokyo datum the transformation is the map floor's (GSI's grid,
// EPSG:15484 where the grid has no parameter), the same on every platform; WGS 84 passes
// unchanged.
class Wgs84Positions {
 public:
  // The transformation from `datum`; the grid is in the program, so there always is one.
  [[nodiscard]] static Wgs84Positions For(Datum datum);

  // The WGS 84 position of a stored coordinate pair (1/256 arc-second units, east longitude
  // and north latitude), or std::nullopt when the pair is no place on the earth: a longitude
  // beyond 180 degrees or a latitude beyond 90, which only corrupt words give. A Tokyo-datum
  // pair outside Japan's area is moved by EPSG:15484 all the same, as every point of a dump
  // gets a position.
  [[nodiscard]] std::optional<GeoPosition> Position(std::uint32_t longitude_units,
                                                    std::uint32_t latitude_units) const;

 private:
  explicit Wgs84Positions(std::optional<TokyoDatum> tokyo) : tokyo_(tokyo) {}
  std::optional<TokyoDatum> tokyo_;  // empty: the coordinates are WGS 84 already
};

// Coordinate units (1/256 arc-second) as degrees.
[[nodiscard]] double UnitsToDegrees(std::uint32_t units);
// Degrees as the nearest coordinate units, the inverse of UnitsToDegrees.
[[nodiscard]] std::uint32_t DegreesToUnits(double degrees);

}  // namespace quorvane
