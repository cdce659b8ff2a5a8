#include "datum/tky2jgd_grid.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "datum/embedded_grid_table.h"

namespace quorvane {

namespace {

using grid_table::GridRun;
using grid_table::GridTableHeader;

template <typename Value>
Value Read(std::span<const std::byte> bytes, std::size_t index) {
  Value value;
  std::memcpy(&value, bytes.data() + index * sizeof(Value), sizeof(Value));
  return value;
}

double OffsetSeconds(std::span<const std::byte> bytes) {
  std::uint32_t bits = 0;
  for (std::size_t i = 0; i < grid_table::kOffsetBytes; ++i) {
    bits |= std::to_integer<std::uint32_t>(bytes[i]) << (8 * i);
  }
  // Sign-extends the 24-bit two's complement.
  const auto units = static_cast<std::int32_t>(bits << 8) >> 8;
  return units / grid_table::kUnitsPerArcSecond;
}

// A node index and its fraction along one axis, kept inside the grid as PROJ keeps them: a
// position on the last node counts as the far end of the cell before it.
struct Cell {
  std::size_t index;
  double fraction;
};
std::optional<Cell> CellAlong(double position, std::size_t nodes) {
  if (!std::isfinite(position) || nodes < 2) return std::nullopt;
  const double floor = std::floor(position);
  double fraction = position - floor;
  if (floor < -1.0 || floor >= static_cast<double>(nodes)) return std::nullopt;
  auto index = static_cast<std::ptrdiff_t>(floor);
  if (index == -1) {
    if (fraction <= 0.99999999999) return std::nullopt;
    index = 0;
    fraction = 0.0;
  } else if (static_cast<std::size_t>(index) + 1 >= nodes) {
    if (fraction >= 1e-11) return std::nullopt;
    --index;
    fraction = 1.0;
  }
  return Cell{static_cast<std::size_t>(index), fraction};
}

// The geometry of a grid on the earth, with nodes far enough apart that a position finds its
// cell: a table that says otherwise is damaged.
bool OnTheEarth(const GridTableHeader& header) {
  const auto within = [](double value, double low, double high) {
    return value >= low && value <= high;  // false for NaN
  };
  return header.columns >= 2 && header.rows >= 2 && header.columns <= UINT16_MAX &&
         within(header.west_longitude, -180.0, 360.0) &&
         within(header.north_latitude, -90.0, 90.0) && within(header.column_step, 1e-6, 10.0) &&
         within(header.row_step, 1e-6, 10.0);
}

// Every row's runs in the order of their columns, inside the grid, apart from each other, and
// numbering the nodes one after another: what the lookups take for granted.
bool RunsAreOrdered(const GridTableHeader& header, std::span<const std::byte> row_first_run,
                    std::span<const std::byte> runs) {
  std::uint32_t next_node = 0;
  std::size_t run_index = 0;
  if (Read<std::uint32_t>(row_first_run, 0) != 0) return false;
  for (std::size_t row = 0; row < header.rows; ++row) {
    const std::size_t last = Read<std::uint32_t>(row_first_run, row + 1);
    if (last < run_index || last > header.run_count) return false;
    std::size_t free_from = 0;  // the first column that a run of this row may start at
    for (; run_index < last; ++run_index) {
      const auto run = Read<GridRun>(runs, run_index);
      if (run.first_column < free_from || run.end_column <= run.first_column ||
          run.end_column > header.columns || run.first_node != next_node) {
        return false;
      }
      next_node += run.end_column - run.first_column;
      free_from = std::size_t{run.end_column} + 1;
    }
  }
  return run_index == header.run_count && next_node == header.node_count;
}

}  // namespace

std::optional<Tky2JgdGrid> Tky2JgdGrid::Over(std::span<const std::byte> table) {
  if (table.size() < sizeof(GridTableHeader)) return std::nullopt;
  GridTableHeader header;
  std::memcpy(&header, table.data(), sizeof header);
  if (header.magic != grid_table::kMagic || !OnTheEarth(header)) return std::nullopt;
  const std::size_t index_bytes = (std::size_t{header.rows} + 1) * sizeof(std::uint32_t);
  const std::size_t run_bytes = std::size_t{header.run_count} * sizeof(GridRun);
  const std::size_t offset_bytes = std::size_t{header.node_count} * grid_table::kNodeBytes;
  if (table.size() != sizeof header + index_bytes + run_bytes + offset_bytes) return std::nullopt;
  const auto rest = table.subspan(sizeof header);
  const auto row_first_run = rest.first(index_bytes);
  const auto runs = rest.subspan(index_bytes, run_bytes);
  if (!RunsAreOrdered(header, row_first_run, runs)) return std::nullopt;
  return Tky2JgdGrid(header, row_first_run, runs, rest.subspan(index_bytes + run_bytes));
}

const Tky2JgdGrid& Tky2JgdGrid::Embedded() {
  // Checked once per process: the table does not change while the program runs.
  static const Tky2JgdGrid embedded = [] {
    if (const std::optional<Tky2JgdGrid> checked = Over(EmbeddedGridTable())) return *checked;
    // Never with a table that the build made; without one, no node carries a parameter.
    GridTableHeader empty{};
    empty.magic = grid_table::kMagic;
    empty.column_step = empty.row_step = 1.0;
    return Tky2JgdGrid(empty, {}, {}, {});
  }();
  return embedded;
}

Tky2JgdGrid::Tky2JgdGrid(const GridTableHeader& header, std::span<const std::byte> row_first_run,
                         std::span<const std::byte> runs, std::span<const std::byte> offsets)
    : header_(header), row_first_run_(row_first_run), runs_(runs), offsets_(offsets) {}

std::optional<Tky2JgdGrid::Found> Tky2JgdGrid::Find(std::size_t column, std::size_t row) const {
  if (column >= header_.columns || row >= header_.rows) return std::nullopt;
  // Every read is checked against the table's own sizes, so that no table reads out of it.
  std::size_t first = Read<std::uint32_t>(row_first_run_, row);
  std::size_t last = Read<std::uint32_t>(row_first_run_, row + 1);
  if (last > header_.run_count || first > last) return std::nullopt;
  // The last run that starts at or before the column.
  while (first < last) {
    const std::size_t middle = first + (last - first) / 2;
    if (Read<GridRun>(runs_, middle).first_column <= column) {
      first = middle + 1;
    } else {
      last = middle;
    }
  }
  if (first == Read<std::uint32_t>(row_first_run_, row)) return std::nullopt;
  const auto run = Read<GridRun>(runs_, first - 1);
  if (column >= run.end_column) return std::nullopt;
  const std::size_t node = std::size_t{run.first_node} + (column - run.first_column);
  if (node >= header_.node_count) return std::nullopt;
  // Runs are never adjacent: the east neighbour carries a parameter only inside the same run.
  return Found{node, column + 1 < run.end_column && node + 1 < header_.node_count};
}

GridShift Tky2JgdGrid::Offsets(std::size_t node) const {
  const auto bytes = offsets_.subspan(node * grid_table::kNodeBytes, grid_table::kNodeBytes);
  return GridShift{OffsetSeconds(bytes.first(grid_table::kOffsetBytes)),
                   OffsetSeconds(bytes.subspan(grid_table::kOffsetBytes))};
}

std::optional<GridShift> Tky2JgdGrid::Node(std::size_t column, std::size_t row) const {
  const auto found = Find(column, row);
  if (!found) return std::nullopt;
  return Offsets(found->node);
}

GeoPoint Tky2JgdGrid::NodePosition(std::size_t column, std::size_t row) const {
  return GeoPoint{header_.west_longitude + static_cast<double>(column) * header_.column_step,
                  header_.north_latitude - static_cast<double>(row) * header_.row_step};
}

std::optional<GridShift> Tky2JgdGrid::ShiftAt(GeoPoint tokyo) const {
  const auto x =
      CellAlong((tokyo.longitude - header_.west_longitude) / header_.column_step, header_.columns);
  const auto y =
      CellAlong((header_.north_latitude - tokyo.latitude) / header_.row_step, header_.rows);
  if (!x || !y) return std::nullopt;
  const auto north = Find(x->index, y->index);
  const auto south = Find(x->index, y->index + 1);
  if (!north || !south || !north->east_present || !south->east_present) return std::nullopt;
  const GridShift nw = Offsets(north->node), ne = Offsets(north->node + 1);
  const GridShift sw = Offsets(south->node), se = Offsets(south->node + 1);
  const double u = x->fraction, v = y->fraction;
  const double w_nw = (1 - u) * (1 - v), w_ne = u * (1 - v), w_sw = (1 - u) * v, w_se = u * v;
  return GridShift{w_nw * nw.latitude_seconds + w_ne * ne.latitude_seconds +
                       w_sw * sw.latitude_seconds + w_se * se.latitude_seconds,
                   w_nw * nw.longitude_seconds + w_ne * ne.longitude_seconds +
                       w_sw * sw.longitude_seconds + w_se * se.longitude_seconds};
}

}  // namespace quorvane
