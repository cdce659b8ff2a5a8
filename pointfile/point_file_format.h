#pragma once

#include <string>

namespace quorvane {

class PointTable;

// The bytes of the point file for the used records among slots 0-199 of the table as they stand:
// the header line, then one line of 24 groups and a checksum per record.
[[nodiscard]] std::string PointFileContent(const PointTable& table);

}  // namespace quorvane
