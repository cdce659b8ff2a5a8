// GPX documents of arbitrary bytes, through the platform's XML pull reader: whatever it makes of
// them, broken or hostile, ends as a failure or as points that keep every map reader's promises.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "formats/gpx/gpx_reader.h"
#include "import/document_formats.h"
#include "map_reader_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const quorvane::ImportResult whole = quorvane::fuzzing::ReadChecked(quorvane::ReadGpx, text);
  quorvane::fuzzing::CheckStreamed(quorvane::ReadOnce<quorvane::ReadGpxFrom>, text, whole);
  return 0;
}
