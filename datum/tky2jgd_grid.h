#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "datum/geo_point.h"
#include "datum/grid_table_layout.h"

namespace quorvane {

// Offsets from the Tokyo datum to JGD2000 at a Tokyo-datum position, in arc-seconds, to be added
// to its latitude and longitude (positive north and east).
struct GridShift {
  double latitude_seconds = 0.0;
  double longitude_seconds = 0.0;
};

// GSI's TKY2JGD grid, read in place from a table of datum/grid_table_layout.h. A read-only view:
// copies are cheap and share the bytes, which must outlive every copy.
class Tky2JgdGrid {
 public:
  // The grid over `table`, or std::nullopt when the bytes are no complete table.
  [[nodiscard]] static std::optional<Tky2JgdGrid> Over(std::span<const std::byte> table);
  // The table that the build made and embedded in the program. Should its bytes ever be no
  // complete table, no node carries a parameter (tests/map checks the one the build made). The
  // table is checked at the first call, once per process.
  [[nodiscard]] static const Tky2JgdGrid& Embedded();

  // The bilinear interpolation of the offsets of the four nodes around `tokyo`, or std::nullopt
  // when one of them carries no parameter or lies outside the grid: offsets interpolated towards
  // a node without a parameter would be wrong by hundreds of metres.
  [[nodiscard]] std::optional<GridShift> ShiftAt(GeoPoint tokyo) const;

  // The node at (column, row), counted from the north-west corner, if it carries a parameter.
  [[nodiscard]] std::optional<GridShift> Node(std::size_t column, std::size_t row) const;
  // The position of a node, whether or not it carries a parameter.
  [[nodiscard]] GeoPoint NodePosition(std::size_t column, std::size_t row) const;
  [[nodiscard]] std::size_t Columns() const { return header_.columns; }
  [[nodiscard]] std::size_t Rows() const { return header_.rows; }
  // How many nodes carry a parameter.
  [[nodiscard]] std::size_t NodesWithParameter() const { return header_.node_count; }

 private:
  Tky2JgdGrid(const grid_table::GridTableHeader& header, std::span<const std::byte> row_first_run,
              std::span<const std::byte> runs, std::span<const std::byte> offsets);
  // The index of the node at (column, row) among the nodes that carry a parameter, and whether
  // the node east of it carries one too.
  struct Found {
    std::size_t node;
    bool east_present;
  };
  [[nodiscard]] std::optional<Found> Find(std::size_t column, std::size_t row) const;
  [[nodiscard]] GridShift Offsets(std::size_t node) const;

  grid_table::GridTableHeader header_;
  std::span<const std::byte> row_first_run_;
  std::span<const std::byte> runs_;
  std::span<const std::byte> offsets_;
};

}  // namespace quorvane
