#pragma once

// The layout of the offset table that the build makes from GSI's TKY2JGD grid
// (tools/grid_table_maker.cpp writes it, datum/tky2jgd_grid.cpp reads it where the linker put
// it). It holds only the nodes that carry a parameter, so that it stays small without any
// decoding at run time: a lookup reads a row's runs and two offsets in place.
//
//   GridTableHeader
//   std::uint32_t row_first_run[rows + 1]   runs of row r: [row_first_run[r], row_first_run[r+1])
//   GridRun runs[run_count]                 ascending columns within a row, never adjacent
//   node offsets[node_count]                kNodeBytes each: latitude, then longitude (positive
//                                           east), each a 24-bit two's complement little-endian
//                                           integer in units of 1/kUnitsPerArcSecond arc-second
//
// Rows run from north to south, columns from west to east; every number is little-endian.

#include <array>
#include <cstddef>
#include <cstdint>

namespace quorvane::grid_table {

inline constexpr std::array<char, 8> kMagic = {'Q', 'T', 'K', 'Y', 'J', 'G', 'D', '1'};
// GSI's parameters have five decimals of an arc-second; the grid file's Float32 values are the
// nearest floats to them, so the table keeps the exact decimals.
inline constexpr double kUnitsPerArcSecond = 100000.0;
inline constexpr std::size_t kOffsetBytes = 3;
inline constexpr std::size_t kNodeBytes = 2 * kOffsetBytes;
inline constexpr std::int32_t kLargestOffsetUnits = (1 << 23) - 1;

struct GridTableHeader {
  std::array<char, 8> magic;
  std::uint32_t columns;
  std::uint32_t rows;
  // Position of the node in the first row and column (north-west corner), and the spacing of
  // the nodes, in degrees.
  double west_longitude;
  double north_latitude;
  double column_step;
  double row_step;
  std::uint32_t run_count;
  std::uint32_t node_count;
};
static_assert(sizeof(GridTableHeader) == 56);
static_assert(offsetof(GridTableHeader, west_longitude) == 16);
static_assert(offsetof(GridTableHeader, run_count) == 48);

// Columns [first_column, end_column) of one row carry a parameter; their offsets are nodes
// first_node, first_node + 1, ...
struct GridRun {
  std::uint16_t first_column;
  std::uint16_t end_column;
  std::uint32_t first_node;
};
static_assert(sizeof(GridRun) == 8);

}  // namespace quorvane::grid_table
