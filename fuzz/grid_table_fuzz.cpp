// Arbitrary bytes as a grid table: a table that is accepted is read only inside itself (the
// sanitizers see any read beyond it), interpolates only where its four nodes carry a parameter,
// and the datum transformation over it always ends, both ways.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

#include "datum/grid_table_layout.h"
#include "datum/tky2jgd_grid.h"
#include "datum/tokyo_datum.h"
#include "fuzz_check.h"

namespace quorvane::fuzzing {
namespace {

constexpr double kLargestOffsetSeconds =
    grid_table::kLargestOffsetUnits / grid_table::kUnitsPerArcSecond + 1.0;

void CheckCell(const Tky2JgdGrid& grid, std::size_t column, std::size_t row, double u, double v) {
  const GeoPoint nw = grid.NodePosition(column, row);
  const GeoPoint se = grid.NodePosition(column + 1, row + 1);
  const GeoPoint point{nw.longitude + u * (se.longitude - nw.longitude),
                       nw.latitude + v * (se.latitude - nw.latitude)};
  const auto shift = grid.ShiftAt(point);
  if (shift) {
    QUORVANE_FUZZ_CHECK(std::fabs(shift->latitude_seconds) <= kLargestOffsetSeconds);
    QUORVANE_FUZZ_CHECK(std::fabs(shift->longitude_seconds) <= kLargestOffsetSeconds);
    // Strictly inside a cell, an interpolation needs all four of its nodes.
    if (u > 0 && u < 1 && v > 0 && v < 1) {
      QUORVANE_FUZZ_CHECK(grid.Node(column, row) && grid.Node(column + 1, row) &&
                          grid.Node(column, row + 1) && grid.Node(column + 1, row + 1));
    }
  }
  const TokyoDatum datum(grid);
  const DatumResult forward = datum.ToJgd2000(point);
  const DatumResult inverse = datum.FromJgd2000(point);
  for (const DatumResult& result : {forward, inverse}) {
    if (result.method == DatumMethod::Outside) continue;
    QUORVANE_FUZZ_CHECK(TokyoDatum::InArea(point));
    QUORVANE_FUZZ_CHECK(std::isfinite(result.position.longitude) &&
                        std::isfinite(result.position.latitude));
  }
}

}  // namespace
}  // namespace quorvane::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorvane;
  const auto grid = Tky2JgdGrid::Over(std::span(reinterpret_cast<const std::byte*>(data), size));
  if (!grid) return 0;
  // Every cell of a small grid, a sample of a large one, and the rows and columns just outside.
  const std::size_t columns = grid->Columns(), rows = grid->Rows();
  const std::size_t column_step = columns / 16 + 1, row_step = rows / 16 + 1;
  for (std::size_t row = 0; row <= rows; row += row_step) {
    for (std::size_t column = 0; column <= columns; column += column_step) {
      fuzzing::CheckCell(*grid, column, row, 0.5, 0.5);
      fuzzing::CheckCell(*grid, column, row, 0.0, 0.0);
      fuzzing::CheckCell(*grid, column, row, 0.25, 0.75);
    }
  }
  for (std::size_t row = 0; row < rows; row += row_step) {
    for (std::size_t column = 0; column < columns; column += column_step) {
      (void)grid->Node(column, row);
    }
  }
  return 0;
}
