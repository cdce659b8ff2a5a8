#include "import/point_document.h"

#include "import/point_file_reader.h"
#include "map/csv_reader.h"
#include "map/geojson_reader.h"
#include "map/gpx_reader.h"
#include "map/kml_reader.h"
#include "map/kmz_reader.h"
#include "paths/path_rules.h"
#include "pointfile/point_table.h"

namespace quorvane {

namespace {

using Reader = ImportResult (*)(std::string_view);

struct DocumentKind {
  std::string_view extension;
  Reader read;
  bool text = true;  // false for an archive, whose bytes are binary
};

constexpr DocumentKind kKinds[] = {
    {kGeoJsonExtension, ReadGeoJson}, {kJsonExtension, ReadGeoJson},
    {kGpxExtension, ReadGpx},         {kKmlExtension, ReadKml},
    {kKmzExtension, ReadKmz, false},  {kCsvExtension, ReadCsv},
    {kTsvExtension, ReadCsv},         {PointTable::kExtension, ReadPointFile},
};

const DocumentKind* KindOf(std::string_view native_name) {
  for (const DocumentKind& kind : kKinds) {
    if (ExtensionMatches(native_name, kind.extension)) return &kind;
  }
  return nullptr;
}

}  // namespace

bool IsPointDocument(std::string_view native_name) {
  return KindOf(native_name) != nullptr;
}

bool IsTextDocument(std::string_view native_name) {
  const DocumentKind* kind = KindOf(native_name);
  return kind != nullptr && kind->text;
}

std::vector<std::string_view> PointDocumentExtensions() {
  std::vector<std::string_view> extensions;
  for (const DocumentKind& kind : kKinds) extensions.push_back(kind.extension);
  return extensions;
}

ImportResult ReadPointDocument(std::string_view native_name, std::string_view bytes) {
  if (const DocumentKind* kind = KindOf(native_name)) return kind->read(bytes);
  ImportResult result;
  result.failure = ImportFailure::NotThisFormat;
  result.failure_text = "no document points are brought in from";
  return result;
}

}  // namespace quorvane
