/*
 * Turns stored 1/256 arc-second units into degrees and rejects impossible pairs before any datum
 * transformation.
 */
#include "cli/wgs84_position.h"

namespace quorvane {

double UnitsToDegrees(std::uint32_t units) {
  // 921,600 units per degree, so 165,888,000 units is 180 degrees.
  constexpr double kUnitsPerDegree = 256.0 * 3600.0;
  return units / kUnitsPerDegree;
}

std::optional<GeoPosition> Wgs84Positions::Position(std::uint32_t longitude_units,
                                                    std::uint32_t latitude_units) const {
  const GeoPosition stored{UnitsToDegrees(longitude_units), UnitsToDegrees(latitude_units)};
  if (stored.longitude > 180.0 || stored.latitude > 90.0) return std::nullopt;
  if (!proj_) return stored;
  return Transformed(stored);
}

}  // namespace quorvane
