// GeoJSON documents of arbitrary bytes: the reader never throws, never crashes, and keeps its
// promises about what it returns.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "formats/geojson/geojson_reader.h"
#include "map_reader_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const quorvane::ImportResult whole = quorvane::fuzzing::ReadChecked(quorvane::ReadGeoJson, text);
  quorvane::fuzzing::CheckStreamed(quorvane::ReadGeoJsonFrom, text, whole);
  return 0;
}
