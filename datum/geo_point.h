#pragma once

namespace quorvane {

// A geographic position in decimal degrees, east longitude and north latitude positive. Which
// datum it lies on is said by the code that holds it.
struct GeoPoint {
  double longitude = 0.0;
  double latitude = 0.0;
};

}  // namespace quorvane
