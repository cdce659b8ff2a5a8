#pragma once

#include <array>
#include <cstddef>

#include "datum/geo_point.h"

namespace quorvane::bench {

// 100 Tokyo-datum points on the line from Osaka to Tokyo: most on land, a few at sea, as a
// memory-point file of a trip holds them.
inline std::array<GeoPoint, 100> OsakaToTokyoPoints() {
  std::array<GeoPoint, 100> points;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const double t = static_cast<double>(i) / (points.size() - 1);
    points[i] = GeoPoint{135.5023 + t * (139.7670 - 135.5023), 34.6937 + t * (35.6812 - 34.6937)};
  }
  return points;
}

}  // namespace quorvane::bench
