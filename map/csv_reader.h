#pragma once

#include <string_view>

#include "map/imported_point.h"

namespace quorvane {

// The type of the files ReadCsv reads, without its dot.
inline constexpr std::string_view kCsvExtension = "csv";

// The points of a CSV table (RFC 4180; UTF-8 with or without a byte order mark; CR LF or LF):
// a header row with a name column and either longitude and latitude columns or a WKT column.
[[nodiscard]] ImportResult ReadCsv(std::string_view text);

}  // namespace quorvane
