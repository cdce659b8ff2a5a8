#include "datum/tky2jgd_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace quorvane {
namespace {

using grid_table::GridRun;
using grid_table::GridTableHeader;

// The grid that the build embedded is GSI's, as GDAL reads the file: its size, its count of
// nodes with a parameter, the position of its first node (node-registered: half a cell inside
// the corner that GDAL gives for the raster) and one node's offsets as `gdallocationinfo
// data/TKY2JGD.tif 1345 1184` prints them.
TEST(Tky2JgdGrid, EmbeddedTableIsGsisGrid) {
  const Tky2JgdGrid grid = Tky2JgdGrid::Embedded();
  EXPECT_EQ(grid.Columns(), 1833u);
  EXPECT_EQ(grid.Rows(), 2580u);
  EXPECT_EQ(grid.NodesWithParameter(), 392'323u);
  EXPECT_DOUBLE_EQ(grid.NodePosition(0, 0).longitude, 122.925);
  EXPECT_DOUBLE_EQ(grid.NodePosition(0, 0).latitude, 45.525);
  EXPECT_NEAR(grid.NodePosition(1832, 2579).longitude, 145.825, 1e-9);
  EXPECT_NEAR(grid.NodePosition(1832, 2579).latitude, 24.033333333, 1e-9);
  const auto node = grid.Node(1345, 1184);
  ASSERT_TRUE(node);
  EXPECT_NEAR(node->latitude_seconds, 11.6592397689819, 1e-6);
  EXPECT_NEAR(node->longitude_seconds, -11.6287698745728, 1e-6);
  EXPECT_FALSE(grid.Node(0, 0)) << "the north-west corner is sea";
}

// A small table in the layout that the build writes, with the given nodes (north row first;
// std::nullopt for a node without parameter), spacing 0.5 degrees east and 0.25 south from
// 140E 36N.
using Offsets = std::optional<std::pair<double, double>>;  // latitude, longitude seconds
std::vector<std::byte> SmallTable(std::size_t columns, const std::vector<Offsets>& nodes) {
  const std::size_t rows = nodes.size() / columns;
  std::vector<std::uint32_t> row_first_run;
  std::vector<GridRun> runs;
  std::vector<std::byte> offsets;
  std::uint32_t count = 0;
  const auto add_offset = [&offsets](double seconds) {
    const auto units = static_cast<std::uint32_t>(
        static_cast<std::int32_t>(std::lround(seconds * grid_table::kUnitsPerArcSecond)));
    for (int i = 0; i < 3; ++i) offsets.push_back(static_cast<std::byte>(units >> (8 * i)));
  };
  for (std::size_t row = 0; row < rows; ++row) {
    row_first_run.push_back(static_cast<std::uint32_t>(runs.size()));
    for (std::size_t column = 0; column < columns; ++column) {
      const Offsets& node = nodes[row * columns + column];
      if (!node) continue;
      if (runs.empty() || runs.back().end_column != column || row_first_run.back() == runs.size()) {
        runs.push_back(GridRun{static_cast<std::uint16_t>(column), 0, count});
      }
      runs.back().end_column = static_cast<std::uint16_t>(column + 1);
      add_offset(node->first);
      add_offset(node->second);
      ++count;
    }
  }
  row_first_run.push_back(static_cast<std::uint32_t>(runs.size()));
  GridTableHeader header{grid_table::kMagic,
                         static_cast<std::uint32_t>(columns),
                         static_cast<std::uint32_t>(rows),
                         140.0,
                         36.0,
                         0.5,
                         0.25,
                         static_cast<std::uint32_t>(runs.size()),
                         count};
  std::vector<std::byte> bytes(sizeof header + row_first_run.size() * 4 + runs.size() * 8);
  std::memcpy(bytes.data(), &header, sizeof header);
  std::memcpy(bytes.data() + sizeof header, row_first_run.data(), row_first_run.size() * 4);
  std::memcpy(bytes.data() + sizeof header + row_first_run.size() * 4, runs.data(),
              runs.size() * 8);
  bytes.insert(bytes.end(), offsets.begin(), offsets.end());
  return bytes;
}

// 3 x 2 nodes; the south-east one has no parameter, so only the western cell has four.
const std::vector<Offsets> kSmallNodes = {
    std::pair{1.0, 2.0}, std::pair{3.0, 4.0},  std::pair{5.0, -6.0},
    std::pair{7.0, 8.0}, std::pair{9.0, 10.0}, std::nullopt,
};

TEST(Tky2JgdGrid, InterpolatesOnlyCellsWhoseFourNodesCarryAParameter) {
  const std::vector<std::byte> table = SmallTable(3, kSmallNodes);
  const auto grid = Tky2JgdGrid::Over(table);
  ASSERT_TRUE(grid);
  struct Case {
    const char* what;
    GeoPoint point;
    Offsets expected;
  };
  const Case cases[] = {
      {"a node", {140.0, 36.0}, std::pair{1.0, 2.0}},
      // A quarter of a cell east, half a cell south: weights 3/8, 1/8 on the northern nodes and
      // 3/8, 1/8 on the southern ones; a grid read south-up would give other values.
      {"inside the western cell", {140.125, 35.875}, std::pair{4.5, 5.5}},
      {"the last row is still inside", {140.0, 35.75}, std::pair{7.0, 8.0}},
      {"a cell with a node without parameter", {140.75, 35.875}, std::nullopt},
      {"west of the grid", {139.99, 35.875}, std::nullopt},
      {"north of the grid", {140.1, 36.01}, std::nullopt},
      {"south of the grid", {140.1, 35.74}, std::nullopt},
      {"not a number", {std::nan(""), 35.875}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto shift = grid->ShiftAt(c.point);
    ASSERT_EQ(shift.has_value(), c.expected.has_value());
    if (!shift) continue;
    EXPECT_NEAR(shift->latitude_seconds, c.expected->first, 1e-9);
    EXPECT_NEAR(shift->longitude_seconds, c.expected->second, 1e-9);
  }
  const auto negative = grid->Node(2, 0);
  ASSERT_TRUE(negative);
  EXPECT_DOUBLE_EQ(negative->longitude_seconds, -6.0) << "24-bit offsets keep their sign";
  EXPECT_FALSE(grid->Node(2, 1));
  EXPECT_FALSE(grid->Node(3, 0));
}

TEST(Tky2JgdGrid, RefusesBytesThatAreNoCompleteTable) {
  const std::vector<std::byte> table = SmallTable(3, kSmallNodes);
  std::vector<std::byte> truncated(table.begin(), table.end() - 1);
  EXPECT_FALSE(Tky2JgdGrid::Over(truncated));
  std::vector<std::byte> longer = table;
  longer.push_back(std::byte{0});
  EXPECT_FALSE(Tky2JgdGrid::Over(longer));
  std::vector<std::byte> other_magic = table;
  other_magic[0] = std::byte{'X'};
  EXPECT_FALSE(Tky2JgdGrid::Over(other_magic));
  EXPECT_FALSE(Tky2JgdGrid::Over(std::span(table).first(10)));
}

template <typename Value>
void Poke(std::vector<std::byte>& table, std::size_t at, Value value) {
  std::memcpy(table.data() + at, &value, sizeof value);
}

// A damaged table is refused as a whole, so that no lookup reads beyond it or takes a node for
// another. Row 0 of this table has nodes in columns 0 and 2 (two runs), row 1 in 0 and 1.
TEST(Tky2JgdGrid, RefusesTablesWhoseIndexRunsOrGeometryAreDamaged) {
  const std::vector<Offsets> nodes = {
      std::pair{1.0, 2.0}, std::nullopt,         std::pair{5.0, 6.0},
      std::pair{7.0, 8.0}, std::pair{9.0, 10.0}, std::nullopt,
  };
  const std::vector<std::byte> table = SmallTable(3, nodes);
  ASSERT_TRUE(Tky2JgdGrid::Over(table));
  constexpr std::size_t kIndex = sizeof(GridTableHeader);
  constexpr std::size_t kRuns = kIndex + 3 * sizeof(std::uint32_t);
  const auto run_at = [](std::size_t run) { return kRuns + run * sizeof(GridRun); };
  struct Case {
    const char* damage;
    std::size_t at;
    std::variant<std::uint32_t, GridRun, double> value;
  };
  const Case cases[] = {
      {"the first row starts after run 0", kIndex, std::uint32_t{1}},
      {"a row ends beyond the last run", kIndex + 4, std::uint32_t{4}},
      {"a row ends before it starts", kIndex + 8, std::uint32_t{1}},
      {"a run numbers its nodes from elsewhere", run_at(1), GridRun{2, 3, 0}},
      {"runs overlap", run_at(1), GridRun{0, 1, 1}},
      {"runs touch, as one run should have been", run_at(1), GridRun{1, 2, 1}},
      {"a run ends where it starts", run_at(2), GridRun{0, 0, 2}},
      {"a run reaches beyond the last column", run_at(2), GridRun{2, 4, 2}},
      {"the nodes are more than the runs hold", run_at(2), GridRun{0, 1, 2}},
      {"no longitude", offsetof(GridTableHeader, west_longitude), std::nan("")},
      {"a longitude off the earth", offsetof(GridTableHeader, west_longitude), 4.5e155},
      {"a latitude off the earth", offsetof(GridTableHeader, north_latitude), 91.0},
      {"nodes in one place", offsetof(GridTableHeader, row_step), 0.0},
      {"nodes spaced backwards", offsetof(GridTableHeader, column_step), -0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    std::vector<std::byte> damaged = table;
    std::visit([&damaged, &c](auto value) { Poke(damaged, c.at, value); }, c.value);
    EXPECT_FALSE(Tky2JgdGrid::Over(damaged));
  }
}

}  // namespace
}  // namespace quorvane
