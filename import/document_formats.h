#pragma once

#include <array>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "formats/csv/csv_dump_writer.h"
#include "formats/csv/csv_reader.h"
#include "formats/dump_writer.h"
#include "formats/geojson/geojson_dump_writer.h"
#include "formats/geojson/geojson_reader.h"
#include "formats/gpx/gpx_dump_writer.h"
#include "formats/gpx/gpx_reader.h"
#include "formats/imported_point.h"
#include "formats/json/json_dump_writer.h"
#include "formats/kml/kml_dump_writer.h"
#include "formats/kml/kml_reader.h"
#include "formats/kmz/kmz_reader.h"
#include "formats/pmf/point_file_reader.h"
#include "pointfile/point_table.h"

// The documents Quorvane reads points from and writes them to, one entry each, as a GDAL driver
// registry lists its drivers: every list of formats that a face shows or takes (the import's
// dispatch by extension, --dump's writers, --format's and --input-format's choices, the dialogs'
// file filters, the points window's export, the bash completion) is made from this table, so a
// new format is one entry here beside its reader and writer.
namespace quorvane {

// A document's points, from its bytes as they come: a reader never holds the whole document, and
// may read it more than once from its start.
using PointReader = ImportResult (*)(const DocumentSource& document, PointTaker taker);

// A reader that reads a document once, as it comes, as the table takes one.
template <ImportResult (*Read)(ByteSource, PointTaker)>
ImportResult ReadOnce(const DocumentSource& document, PointTaker taker) {
  return Read(document(), std::move(taker));
}

// A writer of a document on `stream`. `symbol` is the sym text of every GPX waypoint (empty for
// none); the other formats have no such field and ignore it.
using DocumentWriterMaker = std::unique_ptr<DumpWriter> (*)(std::ostream& stream,
                                                            std::string symbol);

template <class Writer>
std::unique_ptr<DumpWriter> MakeDocumentWriter(std::ostream& stream, std::string symbol) {
  if constexpr (std::is_constructible_v<Writer, std::ostream&, std::string>) {
    return std::make_unique<Writer>(stream, std::move(symbol));
  } else {
    return std::make_unique<Writer>(stream);
  }
}

struct DocumentFormat {
  // As people write it: in --help and in the text of a dialog's filter, "GeoJSON (*.geojson)".
  std::string_view name;
  // Without its dot, lower case. An input is of this format when its name ends in it (ASCII
  // case folded); --format and --input-format name the format by it.
  std::string_view extension;
  // False for an archive, whose bytes are not text in any encoding (a KMZ).
  bool text = true;
  // Offered by the points window's export and its save dialog: a map program opens it.
  bool exported = false;
  // nullptr: not read.
  PointReader read = nullptr;
  // nullptr: not written.
  DocumentWriterMaker write = nullptr;
};

// In the order the lists show them: the dialogs' filter of documents, --input-format's choices,
// --format's choices after text and the points window's export.
inline constexpr std::array kDocumentFormats = {
    DocumentFormat{.name = "GeoJSON",
                   .extension = kGeoJsonExtension,
                   .exported = true,
                   .read = ReadGeoJsonFrom,
                   .write = MakeDocumentWriter<GeoJsonDumpWriter>},
    // Quorvane's own JSON dump, a list; GeoJSON's reader takes both.
    DocumentFormat{.name = "JSON",
                   .extension = kJsonExtension,
                   .read = ReadGeoJsonFrom,
                   .write = MakeDocumentWriter<JsonDumpWriter>},
    DocumentFormat{.name = "GPX",
                   .extension = kGpxExtension,
                   .exported = true,
                   .read = ReadOnce<ReadGpxFrom>,
                   .write = MakeDocumentWriter<GpxDumpWriter>},
    DocumentFormat{.name = "KML",
                   .extension = kKmlExtension,
                   .exported = true,
                   .read = ReadOnce<ReadKmlFrom>,
                   .write = MakeDocumentWriter<KmlDumpWriter>},
    DocumentFormat{.name = "KMZ", .extension = kKmzExtension, .text = false, .read = ReadKmzFrom},
    DocumentFormat{.name = "CSV",
                   .extension = kCsvExtension,
                   .exported = true,
                   .read = ReadCsvFrom,
                   .write = MakeDocumentWriter<CsvDumpWriter>},
    // The reader finds the separator; a written table is CSV.
    DocumentFormat{.name = "TSV", .extension = kTsvExtension, .read = ReadCsvFrom},
    // A point file read back; point files are written by the conversion and the import.
    DocumentFormat{.name = "point file",
                   .extension = PointTable::kExtension,
                   .read = ReadOnce<ReadPointFileFrom>},
};

// Called only when KnownFormat is asked for an extension the table has not, which then does not
// compile; never defined.
void NoFormatHasThisExtension();

// The entry of `extension`, found while compiling, for code that names one format.
consteval const DocumentFormat& KnownFormat(std::string_view extension) {
  for (const DocumentFormat& format : kDocumentFormats) {
    if (format.extension == extension) return format;
  }
  NoFormatHasThisExtension();
  return kDocumentFormats.front();
}

// The format whose extension ends `native_name`, or nullptr.
[[nodiscard]] const DocumentFormat* FormatOfFile(std::string_view native_name);

// The format whose extension is `extension` exactly (as --format gives it), or nullptr.
[[nodiscard]] const DocumentFormat* FormatWithExtension(std::string_view extension);

}  // namespace quorvane
