#include "datum/tokyo_datum.h"

#include <cmath>

#include "datum/geocentric_translation.h"

namespace quorvane {

namespace {
constexpr double kSecondsPerDegree = 3600.0;
}  // namespace

std::string_view DatumMethodName(DatumMethod method) {
  switch (method) {
    case DatumMethod::Grid:
      return "TKY2JGD grid";
    case DatumMethod::ThreeParameter:
      return "EPSG:15484";
    case DatumMethod::Outside:
      break;
  }
  return "none";
}

bool TokyoDatum::InArea(GeoPoint point) {
  return point.longitude >= kWestLongitude && point.longitude <= kEastLongitude &&
         point.latitude >= kSouthLatitude && point.latitude <= kNorthLatitude;
}

std::optional<GeoPoint> TokyoDatum::Forward(GeoPoint tokyo, DatumMethod method) const {
  if (method == DatumMethod::ThreeParameter) return TokyoToWgs84ByTranslation(tokyo);
  const auto shift = Grid().ShiftAt(tokyo);
  if (!shift) return std::nullopt;
  return GeoPoint{tokyo.longitude + shift->longitude_seconds / kSecondsPerDegree,
                  tokyo.latitude + shift->latitude_seconds / kSecondsPerDegree};
}

DatumResult TokyoDatum::ToJgd2000(GeoPoint tokyo) const {
  if (!InArea(tokyo)) return DatumResult{tokyo, DatumMethod::Outside};
  if (const auto by_grid = Forward(tokyo, DatumMethod::Grid)) {
    return DatumResult{*by_grid, DatumMethod::Grid};
  }
  return DatumResult{*Forward(tokyo, DatumMethod::ThreeParameter), DatumMethod::ThreeParameter};
}

// Fixed-point iteration on one method: the shift changes by far less than a thousandth of the
// distance moved, so each round gains about three digits. std::nullopt when it does not settle,
// or when the grid has no parameter on the way.
std::optional<GeoPoint> TokyoDatum::Settle(GeoPoint jgd2000, GeoPoint start,
                                           DatumMethod method) const {
  GeoPoint tokyo = start;
  for (int round = 0; round < kMostInverseRounds; ++round) {
    const auto forward = Forward(tokyo, method);
    if (!forward) return std::nullopt;
    const double longitude_error = forward->longitude - jgd2000.longitude;
    const double latitude_error = forward->latitude - jgd2000.latitude;
    tokyo.longitude -= longitude_error;
    tokyo.latitude -= latitude_error;
    if (std::fabs(longitude_error) < kInverseTolerance &&
        std::fabs(latitude_error) < kInverseTolerance) {
      // The answer must be placed by the method that found it, not only its last estimate.
      if (method == DatumMethod::Grid && !Grid().ShiftAt(tokyo)) return std::nullopt;
      return tokyo;
    }
  }
  return std::nullopt;
}

// The forward transformation jumps by metres (by hundreds on some remote islands) where the grid
// ends, so a JGD2000 position near that edge can have a Tokyo position by each method, or by
// neither. The grid's answer is taken when there is one, as the more accurate; else EPSG:15484's
// answer where the grid does not reach; else, in the gap that neither method maps to, EPSG:15484's
// answer all the same, the nearest thing to a Tokyo position there is.
DatumResult TokyoDatum::FromJgd2000(GeoPoint jgd2000) const {
  if (!InArea(jgd2000)) return DatumResult{jgd2000, DatumMethod::Outside};
  const auto placed = [](std::optional<GeoPoint> tokyo, DatumMethod method) {
    return tokyo && InArea(*tokyo) ? std::optional(DatumResult{*tokyo, method}) : std::nullopt;
  };
  if (auto by_grid = placed(Settle(jgd2000, jgd2000, DatumMethod::Grid), DatumMethod::Grid)) {
    return *by_grid;
  }
  const auto by_translation =
      placed(Settle(jgd2000, jgd2000, DatumMethod::ThreeParameter), DatumMethod::ThreeParameter);
  if (!by_translation) return DatumResult{jgd2000, DatumMethod::Outside};
  if (!Grid().ShiftAt(by_translation->position)) return *by_translation;
  // The grid covers EPSG:15484's answer: its own answer may lie close by (an island whose
  // shift differs much from the main islands').
  if (auto by_grid =
          placed(Settle(jgd2000, by_translation->position, DatumMethod::Grid), DatumMethod::Grid)) {
    return *by_grid;
  }
  return *by_translation;
}

}  // namespace quorvane
