/*
 * Turns stored coordinate pairs in 1/256 arc-second units into WGS 84 degrees. Pairs read in WGS
 * 84 pass through unchanged. Tokyo-datum pairs go through TokyoDatum, and the three-parameter
 * translation takes any pair left outside its area.
 */
#include "datum/wgs84_position.h"

#include <cmath>

#include "datum/geocentric_translation.h"

namespace quorvane {

namespace {
// 256 units per arc-second times 3600 arc-seconds per degree gives 921600 units per degree; 139°
// is 128,102,400 units.
constexpr double kUnitsPerDegree = 256.0 * 3600.0;
}  // namespace

double UnitsToDegrees(std::uint32_t units) {
  return units / kUnitsPerDegree;
}

std::uint32_t DegreesToUnits(double degrees) {
  return static_cast<std::uint32_t>(std::llround(degrees * kUnitsPerDegree));
}

std::string_view PlacementName(std::optional<DatumMethod> method) {
  return method ? DatumMethodName(*method) : kUntransformedName;
}

Wgs84Positions Wgs84Positions::For(Datum datum) {
  if (datum == Datum::Wgs84) return Wgs84Positions(std::nullopt);
  return Wgs84Positions(TokyoDatum::WithEmbeddedGrid());
}

std::optional<GeoPosition> Wgs84Positions::Position(std::uint32_t longitude_units,
                                                    std::uint32_t latitude_units) const {
  const GeoPosition stored{.longitude = UnitsToDegrees(longitude_units),
                           .latitude = UnitsToDegrees(latitude_units),
                           .method = std::nullopt};
  // The units are unsigned, so only the upper limits can be passed.
  if (stored.longitude > 180.0 || stored.latitude > 90.0) return std::nullopt;
  if (!tokyo_) return stored;
  const GeoPoint tokyo{stored.longitude, stored.latitude};
  DatumResult moved = tokyo_->ToJgd2000(tokyo);
  // ToJgd2000 leaves a pair outside its area untouched, so such a pair is moved by the translation
  // instead and every pair gets a WGS 84 position.
  if (moved.method == DatumMethod::Outside) {
    moved = DatumResult{TokyoToWgs84ByTranslation(tokyo), DatumMethod::ThreeParameter};
  }
  return GeoPosition{.longitude = moved.position.longitude,
                     .latitude = moved.position.latitude,
                     .method = moved.method};
}

}  // namespace quorvane
