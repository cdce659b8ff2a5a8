// KMZ archives of arbitrary bytes, through the project's ZIP directory reader and zlib: whatever
// the directory, headers and data claim, reading ends as a failure or as points that keep every
// map reader's promises, and never holds more than the archive reader's bounds allow; read in
// pieces, as from a file, it ends the same.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "formats/kmz/kmz_reader.h"
#include "formats/kmz/zip_archive.h"
#include "map_reader_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view archive(reinterpret_cast<const char*>(data), size);
  const quorvane::ImportResult whole = quorvane::fuzzing::ReadChecked(quorvane::ReadKmz, archive);
  quorvane::fuzzing::CheckStreamed(quorvane::ReadKmzFrom, archive, whole);
  // Every entry, not only the KML that ReadKmz takes, within small bounds.
  const quorvane::ZipDirectory directory = quorvane::ReadZipDirectory(archive);
  const quorvane::ZipLimits limits{.most_bytes = 1 << 16, .most_ratio = 200};
  for (const quorvane::ZipEntry& entry : directory.entries) {
    const quorvane::ZipContent content = quorvane::ReadZipEntry(archive, entry, limits);
    QUORVANE_FUZZ_CHECK(content.bytes.has_value() != content.failure.has_value());
    if (content.bytes) {
      QUORVANE_FUZZ_CHECK(content.bytes->size() == entry.size);
      QUORVANE_FUZZ_CHECK(content.bytes->size() <= limits.most_bytes);
    }
  }
  return 0;
}
