#pragma once

#include <array>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "cli/dumped_point.h"

namespace quorvane {

enum class DumpFormat { Text, Csv, Json, GeoJson, Gpx, Kml };

// The names --format takes, in the order --help lists them.
inline constexpr std::array<std::string_view, 6> kDumpFormatNames = {"text",    "csv", "json",
                                                                     "geojson", "gpx", "kml"};

// The format named `name` (one of kDumpFormatNames), or std::nullopt.
[[nodiscard]] std::optional<DumpFormat> ParseDumpFormat(std::string_view name);

// Writes the points of the inputs of one --dump call as one document: Begin, then Points for
// every input that could be read, then End.
class DumpWriter {
 public:
  virtual ~DumpWriter() = default;
  virtual void Begin() = 0;
  // `utf8_file` is the input as the user named it.
  virtual void Points(std::string_view utf8_file, std::span<const DumpedPoint> points) = 0;
  virtual void End() = 0;
  // False for a format that cannot hold a point without a position, which then leaves it out.
  virtual bool KeepsPointsWithoutPosition() const { return true; }
};

// `gpx_symbol` is the sym text of every GPX waypoint (empty for none); other formats ignore it.
std::unique_ptr<DumpWriter> MakeDumpWriter(DumpFormat format, std::ostream& stream,
                                           std::string gpx_symbol = {});

}  // namespace quorvane
