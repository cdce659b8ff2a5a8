/*
 * Writes points as one CSV table: Begin puts the header row first, then each Points call adds one
 * row per point, led by its file's name. Every row goes through WriteRow, which quotes each field
 * with CsvField and ends the row with CRLF. A point without a WGS 84 position gets empty decimal,
 * WKT and method fields.
 */
#include "formats/csv/csv_dump_writer.h"

#include <initializer_list>

namespace quorvane {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// A comma goes before every field but the first, so a row of eleven fields holds ten separators.
void WriteRow(std::ostream& stream, std::initializer_list<std::string_view> fields) {
  bool first = true;
  for (std::string_view field : fields) {
    if (!first) stream << ',';
    first = false;
    stream << CsvField(field);
  }
  stream << kLineEnd;
}

}  // namespace

std::string CsvField(std::string_view text) {
  const bool quoted = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                      (!text.empty() && (text.front() == ' ' || text.back() == ' '));
  if (!quoted) return std::string(text);
  // For example, the text a"b becomes "a""b": each inner quote is doubled inside the surrounding
  // quotes.
  std::string field = "\"";
  for (char c : text) {
    if (c == '"') field += '"';
    field += c;
  }
  field += '"';
  return field;
}

void CsvDumpWriter::Begin() {
  WriteRow(stream_, {"file", "index", "name", "extra_text", "digits", "longitude_dms",
                     "latitude_dms", "longitude_deg", "latitude_deg", "WKT", "method"});
}

void CsvDumpWriter::Points(std::string_view utf8_file, std::span<const DumpedPoint> points) {
  for (const DumpedPoint& point : points) {
    const std::string index = std::to_string(point.index);
    std::string longitude, latitude, wkt;
    std::string_view method;
    if (point.position) {
      longitude = DecimalDegrees(point.position->longitude);
      latitude = DecimalDegrees(point.position->latitude);
      // Longitude comes before latitude, as WKT orders x and y, for example POINT (139.7 35.6).
      wkt = "POINT (" + longitude + ' ' + latitude + ')';
      method = PlacementName(point.position->method);
    }
    // The method comes last, so that readers of the earlier columns find them where they were.
    WriteRow(stream_, {utf8_file, index, point.name, point.extra_text, point.digits,
                       point.longitude_dms, point.latitude_dms, longitude, latitude, wkt, method});
  }
}

}  // namespace quorvane
