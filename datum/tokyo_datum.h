#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "datum/geo_point.h"
#include "datum/tky2jgd_grid.h"

namespace quorvane {

// How a position was taken between the Tokyo datum and JGD2000 (taken as WGS 84: the two agree
// to well under a metre).
enum class DatumMethod : std::uint8_t {
  Grid,            // GSI's TKY2JGD grid, all four nodes around the point carrying a parameter
  ThreeParameter,  // EPSG:15484, where the grid has no parameter (at sea, on islands it omits)
  Outside,         // outside the area of either: refused, the position is not transformed
};

// A name for each method, for people and for documents that record it.
[[nodiscard]] std::string_view DatumMethodName(DatumMethod method);

struct DatumResult {
  GeoPoint position;  // the transformed position; the given one, untouched, when Outside
  DatumMethod method;
};

// The Tokyo datum (EPSG:4301) and JGD2000/WGS 84, both ways, by GSI's grid where it has a
// parameter and by EPSG's 3-parameter transformation elsewhere in its area.
class TokyoDatum {
 public:
  // Where EPSG:15484 is used, and so where either method may place a point: longitude 122–154°,
  // latitude 20–46°.
  static constexpr double kWestLongitude = 122.0, kEastLongitude = 154.0;
  static constexpr double kSouthLatitude = 20.0, kNorthLatitude = 46.0;
  // The inverse stops when its estimate changes by less than this, in degrees (about 0.1 mm).
  static constexpr double kInverseTolerance = 1e-9;
  static constexpr int kMostInverseRounds = 20;

  explicit TokyoDatum(Tky2JgdGrid grid) : grid_(grid) {}
  // With the grid embedded in the program, which is checked at the first transformation, not
  // here: a run that transforms nothing does none of that work.
  [[nodiscard]] static TokyoDatum WithEmbeddedGrid() { return TokyoDatum(); }

  [[nodiscard]] DatumResult ToJgd2000(GeoPoint tokyo) const;
  // The Tokyo-datum position that ToJgd2000 takes to `jgd2000`, found by iterating on it until
  // it moves by less than kInverseTolerance. Near the edge of the grid's parameters two such
  // positions can exist (the grid's is given) or none (EPSG:15484's inverse is given).
  [[nodiscard]] DatumResult FromJgd2000(GeoPoint jgd2000) const;

  [[nodiscard]] static bool InArea(GeoPoint point);

 private:
  // The forward transformation by one method; std::nullopt when the grid has no parameter.
  [[nodiscard]] std::optional<GeoPoint> Forward(GeoPoint tokyo, DatumMethod method) const;
  [[nodiscard]] std::optional<GeoPoint> Settle(GeoPoint jgd2000, GeoPoint start,
                                               DatumMethod method) const;

  TokyoDatum() = default;
  [[nodiscard]] const Tky2JgdGrid& Grid() const { return grid_ ? *grid_ : Tky2JgdGrid::Embedded(); }

  std::optional<Tky2JgdGrid> grid_;  // none: the embedded grid
};

}  // namespace quorvane
