#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "datum/geo_point.h"
#include "datum/tky2jgd_grid.h"

namespace quorvane::test {

// Tokyo-datum points over Japan's land and coasts, the same on every platform for a seed: each
// lies up to one cell from a node that carries a parameter, so that inland cells (all four nodes
// with a parameter) and the cells along every coast and island edge (some without) both come up
// often. mt19937_64's sequence is fixed by the standard; the doubles are made from it here,
// since the standard's distributions differ between libraries.
inline std::vector<GeoPoint> PointsAroundGridNodes(const Tky2JgdGrid& grid, std::size_t count,
                                                   std::uint64_t seed) {
  std::mt19937_64 random(seed);
  const auto unit = [&random] { return static_cast<double>(random() >> 11) * 0x1.0p-53; };
  std::vector<GeoPoint> points;
  const GeoPoint corner = grid.NodePosition(0, 0);
  const GeoPoint step{grid.NodePosition(1, 0).longitude - corner.longitude,
                      corner.latitude - grid.NodePosition(0, 1).latitude};
  while (points.size() < count) {
    const auto column = static_cast<std::size_t>(random() % grid.Columns());
    const auto row = static_cast<std::size_t>(random() % grid.Rows());
    if (!grid.Node(column, row)) continue;
    const GeoPoint node = grid.NodePosition(column, row);
    points.push_back(GeoPoint{node.longitude + (2 * unit() - 1) * step.longitude,
                              node.latitude + (2 * unit() - 1) * step.latitude});
  }
  return points;
}

}  // namespace quorvane::test
