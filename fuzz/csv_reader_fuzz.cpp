// CSV tables of arbitrary bytes: unclosed quotes, stray quotes, any line ends and any header end
// as a failure or as points, never as a crash, and each point names a line of the table.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "formats/csv/csv_reader.h"
#include "map_reader_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const quorvane::ImportResult result = quorvane::fuzzing::ReadChecked(quorvane::ReadCsv, text);
  quorvane::fuzzing::CheckStreamed(quorvane::ReadCsvFrom, text, result);
  const auto lines =
      1 + std::count(text.begin(), text.end(), '\n') + std::count(text.begin(), text.end(), '\r');
  for (const quorvane::ImportedPoint& point : result.points) {
    QUORVANE_FUZZ_CHECK(point.where <= lines);
  }
  return 0;
}
