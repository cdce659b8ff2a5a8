// Point files of arbitrary bytes: a damaged line refuses the file, and every point read back
// carries the Tokyo-datum texts that write its line again (coordinates and checksum).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "formats/pmf/point_file_reader.h"
#include "import/document_formats.h"
#include "map_reader_fuzz.h"
#include "pointfile/coordinate_encoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const quorvane::ImportResult result =
      quorvane::fuzzing::ReadChecked(quorvane::ReadPointFile, bytes);
  quorvane::fuzzing::CheckStreamed(quorvane::ReadOnce<quorvane::ReadPointFileFrom>, bytes, result);
  for (const quorvane::ImportedPoint& point : result.points) {
    QUORVANE_FUZZ_CHECK(point.cp932_texts);
    QUORVANE_FUZZ_CHECK(point.longitude_dms.has_value());
    const std::string longitude = quorvane::EncodeCoordinate(*point.longitude_dms);
    const std::string latitude = quorvane::EncodeCoordinate(*point.latitude_dms);
    const std::string checksum =
        quorvane::LineChecksum(*point.latitude_dms, *point.longitude_dms).substr(0, 2);
    // The line the point came from holds these three groups.
    QUORVANE_FUZZ_CHECK(bytes.find("#" + longitude + "\t#" + latitude + '\t') !=
                        std::string_view::npos);
    QUORVANE_FUZZ_CHECK(bytes.find("#" + checksum + "\r\n") != std::string_view::npos);
  }
  return 0;
}
