/*
 * Writes dumped points as one GeoJSON FeatureCollection, with one Feature per point across all
 * inputs; Begin, Points and End must come in that order, and first_ carries across Points calls so
 * commas fall only between features.
 */
#include "formats/geojson/geojson_dump_writer.h"

#include "formats/json/json_dump_writer.h"

namespace quorvane {

void GeoJsonDumpWriter::Begin() {
  stream_ << "{\"type\": \"FeatureCollection\", \"features\": [";
}

void GeoJsonDumpWriter::Points(std::string_view utf8_file, std::span<const DumpedPoint> points) {
  const std::string file = JsonString(utf8_file);
  for (const DumpedPoint& point : points) {
    stream_ << (first_ ? "\n" : ",\n");
    first_ = false;
    stream_ << "  {\"type\": \"Feature\", \"geometry\": ";
    // A point without a position keeps its properties but gets a null geometry, which GeoJSON
    // allows.
    if (point.position) {
      stream_ << "{\"type\": \"Point\", \"coordinates\": ["
              << DecimalDegrees(point.position->longitude) << ", "
              << DecimalDegrees(point.position->latitude) << "]}";
    } else {
      stream_ << "null";
    }
    stream_ << ", \"properties\": {\"file\": " << file << ", \"index\": " << point.index
            << ", \"name\": " << JsonString(point.name)
            << ", \"extra_text\": " << JsonString(point.extra_text)
            << ", \"digits\": " << JsonString(point.digits)
            << ", \"longitude_dms\": " << JsonString(point.longitude_dms)
            << ", \"latitude_dms\": " << JsonString(point.latitude_dms) << ", \"method\": "
            << (point.position ? JsonString(PlacementName(point.position->method)) : "null")
            << "}}";
  }
}

void GeoJsonDumpWriter::End() {
  // When no feature was written, the array closes at once, giving an empty features list.
  stream_ << (first_ ? "]}\n" : "\n]}\n");
}

}  // namespace quorvane
