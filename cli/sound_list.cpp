/*
 * Lists every voice-guidance row with its code and readable name. The layout is CSV with a header
 * when the format is CSV, a JSON array of objects when it is JSON, and aligned text when the
 * format is nullptr. CanListSounds accepts only these three choices.
 */
#include "cli/sound_list.h"

#include <iomanip>

#include "conversion/voice_guidance_table.h"
#include "formats/csv/csv_dump_writer.h"
#include "formats/csv/csv_reader.h"
#include "formats/geojson/geojson_reader.h"
#include "formats/json/json_dump_writer.h"

namespace quorvane {

namespace {

bool Is(const DocumentFormat* format, std::string_view extension) {
  return format != nullptr && format->extension == extension;
}

}  // namespace

bool CanListSounds(const DocumentFormat* format) {
  return format == nullptr || Is(format, kCsvExtension) || Is(format, kJsonExtension);
}

void ListSounds(std::ostream& stream, const DocumentFormat* format) {
  const auto& table = VoiceGuidanceTable();
  const bool csv = Is(format, kCsvExtension);
  const bool json = Is(format, kJsonExtension);
  // CSV lines end in CRLF, the header included.
  if (csv) stream << "row,code,name\r\n";
  if (json) stream << '[';
  for (int row = 0; row < kVoiceGuidanceRows; ++row) {
    const VoiceGuidance& sound = table[static_cast<std::size_t>(row)];
    if (csv) {
      stream << row << ',' << CsvField(sound.code) << ',' << CsvField(sound.name.readable)
             << "\r\n";
    } else if (json) {
      // Every object but the first is preceded by a comma, so the array has no trailing comma.
      // Each object starts on its own line after the opening bracket.
      stream << (row == 0 ? "\n" : ",\n") << "  {\"row\": " << row
             << ", \"code\": " << JsonString(sound.code)
             << ", \"name\": " << JsonString(sound.name.readable) << '}';
    } else {
      // setw(2) pads rows 0 to 9 to two columns, so the codes line up.
      stream << std::setw(2) << row << "  " << sound.code << "  " << sound.name.readable << '\n';
    }
  }
  if (json) stream << "\n]\n";
}

}  // namespace quorvane
