#include "datum/geocentric_translation.h"

#include <cmath>
#include <numbers>

namespace quorvane {

namespace {

struct Ellipsoid {
  double semi_major_axis;  // metres
  double inverse_flattening;

  [[nodiscard]] constexpr double EccentricitySquared() const {
    const double f = 1.0 / inverse_flattening;
    return f * (2.0 - f);
  }
};

constexpr Ellipsoid kBessel1841{6377397.155, 299.1528128};
constexpr Ellipsoid kWgs84{6378137.0, 298.257223563};

struct Geocentric {
  double x, y, z;
};

// EPSG:15484's translation from the Tokyo datum's centre to WGS 84's, metres.
constexpr Geocentric kTokyoToWgs84{-146.414, 507.337, 680.507};

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

Geocentric ToGeocentric(const Ellipsoid& ellipsoid, GeoPoint point) {
  const double phi = point.latitude * kRadiansPerDegree;
  const double lambda = point.longitude * kRadiansPerDegree;
  const double e2 = ellipsoid.EccentricitySquared();
  const double sin_phi = std::sin(phi);
  const double n = ellipsoid.semi_major_axis / std::sqrt(1.0 - e2 * sin_phi * sin_phi);
  return Geocentric{n * std::cos(phi) * std::cos(lambda), n * std::cos(phi) * std::sin(lambda),
                    n * (1.0 - e2) * sin_phi};
}

// Latitude by fixed-point iteration on the height. Each round gains about a factor e² (1/150);
// the rounds start from Bowring's closed form, already within about 1e-10 rad at the heights
// a translation gives, so one or two rounds reach the latitude that a round gives back unchanged
// (from the height-0 start it took four or five, for every point of an import that the grid does
// not cover, each point taking several such conversions). A round that gives the latitude it
// started from would give it again in every later round, so the rounds stop there.
GeoPoint ToGeographic(const Ellipsoid& ellipsoid, Geocentric point) {
  const double e2 = ellipsoid.EccentricitySquared();
  const double a = ellipsoid.semi_major_axis;
  const double b = a * std::sqrt(1.0 - e2);
  const double p = std::hypot(point.x, point.y);
  const double theta = std::atan2(point.z * a, p * b);
  const double sin_theta = std::sin(theta);
  const double cos_theta = std::cos(theta);
  double phi = std::atan2(point.z + e2 / (1.0 - e2) * b * sin_theta * sin_theta * sin_theta,
                          p - e2 * a * cos_theta * cos_theta * cos_theta);
  for (int round = 0; round < 5; ++round) {
    const double sin_phi = std::sin(phi);
    const double n = ellipsoid.semi_major_axis / std::sqrt(1.0 - e2 * sin_phi * sin_phi);
    const double h = p / std::cos(phi) - n;
    const double next = std::atan2(point.z, p * (1.0 - e2 * n / (n + h)));
    if (next == phi) break;
    phi = next;
  }
  return GeoPoint{std::atan2(point.y, point.x) / kRadiansPerDegree, phi / kRadiansPerDegree};
}

}  // namespace

GeoPoint TokyoToWgs84ByTranslation(GeoPoint tokyo) {
  const Geocentric bessel = ToGeocentric(kBessel1841, tokyo);
  return ToGeographic(kWgs84, Geocentric{bessel.x + kTokyoToWgs84.x, bessel.y + kTokyoToWgs84.y,
                                         bessel.z + kTokyoToWgs84.z});
}

}  // namespace quorvane
