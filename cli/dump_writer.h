#pragma once

#include <array>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "map/dump_writer.h"

namespace quorvane {

enum class DumpFormat { Text, Csv, Json, GeoJson, Gpx, Kml };

// The names --format takes, in the order --help lists them.
inline constexpr std::array<std::string_view, 6> kDumpFormatNames = {"text",    "csv", "json",
                                                                     "geojson", "gpx", "kml"};

// The format named `name` (one of kDumpFormatNames), or std::nullopt.
[[nodiscard]] std::optional<DumpFormat> ParseDumpFormat(std::string_view name);

// The writer of `format`: the map floor's for the documents, the terminal's table for text.
// `gpx_symbol` is the sym text of every GPX waypoint (empty for none); other formats ignore it.
std::unique_ptr<DumpWriter> MakeDumpWriter(DumpFormat format, std::ostream& stream,
                                           std::string gpx_symbol = {});

}  // namespace quorvane
