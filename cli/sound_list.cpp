#include "cli/sound_list.h"

#include <iomanip>

#include "conversion/voice_guidance_table.h"
#include "map/csv_dump_writer.h"
#include "map/json_dump_writer.h"

namespace quorvane {

bool CanListSounds(DumpFormat format) {
  return format == DumpFormat::Text || format == DumpFormat::Csv || format == DumpFormat::Json;
}

void ListSounds(std::ostream& stream, DumpFormat format) {
  const auto& table = VoiceGuidanceTable();
  if (format == DumpFormat::Csv) stream << "row,code,name\r\n";
  if (format == DumpFormat::Json) stream << '[';
  for (int row = 0; row < kVoiceGuidanceRows; ++row) {
    const VoiceGuidance& sound = table[static_cast<std::size_t>(row)];
    switch (format) {
      case DumpFormat::Csv:
        stream << row << ',' << CsvField(sound.code) << ',' << CsvField(sound.name.readable)
               << "\r\n";
        break;
      case DumpFormat::Json:
        stream << (row == 0 ? "\n" : ",\n") << "  {\"row\": " << row
               << ", \"code\": " << JsonString(sound.code)
               << ", \"name\": " << JsonString(sound.name.readable) << '}';
        break;
      default:
        stream << std::setw(2) << row << "  " << sound.code << "  " << sound.name.readable << '\n';
        break;
    }
  }
  if (format == DumpFormat::Json) stream << "\n]\n";
}

}  // namespace quorvane
