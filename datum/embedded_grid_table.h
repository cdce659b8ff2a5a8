#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// Defined by the assembler in datum/embedded_grid_table.cpp.
extern "C" {
extern const unsigned char quorvane_tky2jgd_table[];
extern const std::uint64_t quorvane_tky2jgd_table_size;
}

namespace quorvane {

// The bytes of the grid table that the build made from data/TKY2JGD.tif and put into the
// program's read-only data. Mapped with the program, so that taking it costs nothing and only
// the pages that a lookup touches are ever read.
[[nodiscard]] inline std::span<const std::byte> EmbeddedGridTable() {
  return {reinterpret_cast<const std::byte*>(quorvane_tky2jgd_table),
          static_cast<std::size_t>(quorvane_tky2jgd_table_size)};
}

}  // namespace quorvane
