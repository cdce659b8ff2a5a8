#include "cli/dump_writer.h"

#include <utility>

#include "cli/text_dump_writer.h"
#include "map/csv_dump_writer.h"
#include "map/geojson_dump_writer.h"
#include "map/gpx_dump_writer.h"
#include "map/json_dump_writer.h"
#include "map/kml_dump_writer.h"

namespace quorvane {

std::optional<DumpFormat> ParseDumpFormat(std::string_view name) {
  constexpr std::array<DumpFormat, kDumpFormatNames.size()> kFormats = {
      DumpFormat::Text,    DumpFormat::Csv, DumpFormat::Json,
      DumpFormat::GeoJson, DumpFormat::Gpx, DumpFormat::Kml};
  for (std::size_t k = 0; k < kDumpFormatNames.size(); ++k) {
    if (kDumpFormatNames[k] == name) return kFormats[k];
  }
  return std::nullopt;
}

std::unique_ptr<DumpWriter> MakeDumpWriter(DumpFormat format, std::ostream& stream,
                                           std::string gpx_symbol) {
  switch (format) {
    case DumpFormat::Csv:
      return std::make_unique<CsvDumpWriter>(stream);
    case DumpFormat::Json:
      return std::make_unique<JsonDumpWriter>(stream);
    case DumpFormat::GeoJson:
      return std::make_unique<GeoJsonDumpWriter>(stream);
    case DumpFormat::Gpx:
      return std::make_unique<GpxDumpWriter>(stream, std::move(gpx_symbol));
    case DumpFormat::Kml:
      return std::make_unique<KmlDumpWriter>(stream);
    case DumpFormat::Text:
      break;
  }
  return std::make_unique<TextDumpWriter>(stream);
}

}  // namespace quorvane
