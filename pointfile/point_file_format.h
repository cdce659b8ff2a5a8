#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvane {

class PointTable;

// The bytes of the point file for the used records among slots 0-199 of the table as they stand:
// the header line, then one line of 24 groups and a checksum per record.
[[nodiscard]] std::string PointFileContent(const PointTable& table);

// The length of the header line, its line end included.
[[nodiscard]] std::size_t PointFileHeaderLineSize();

// Whether `bytes` begin with the header line of a point file.
[[nodiscard]] bool StartsWithPointFileHeader(std::string_view bytes);

}  // namespace quorvane
