// The point-file format: a header line, then per used record a line of 24 "#"-prefixed,
// TAB-ended groups and a checksum group, each line ended by CR LF.

#include "pointfile/point_file_format.h"

#include <string>

#include "pointfile/coordinate_encoding.h"
#include "pointfile/point_table.h"
#include "pointfile/record_field.h"
#include "pointfile/write_messages.h"
#include "text/cp932.h"

namespace quorvane {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

std::string WithoutCharacter(std::string_view text, char removed) {
  std::string kept;
  for (const char c : text) {
    if (c != removed) kept.push_back(c);
  }
  return kept;
}

// A group is "#", the text and a TAB; texts are written as stored, nothing is escaped.
void WriteGroup(std::string& content, std::string_view text) {
  content.push_back('#');
  content.append(text);
  content.push_back('\t');
}

}  // namespace

std::size_t PointFileHeaderLineSize() {
  return kPointFileHeader.cp932.size() + kLineEnd.size();
}

bool StartsWithPointFileHeader(std::string_view bytes) {
  return bytes.starts_with(kPointFileHeader.cp932) &&
         bytes.substr(kPointFileHeader.cp932.size()).starts_with(kLineEnd);
}

std::string PointFileContent(const PointTable& table) {
  // A line of a full point is about 140 bytes; one reservation instead of a string that grows
  // by doubling.
  constexpr std::size_t kTypicalLine = 160;
  std::string content;
  content.reserve(kPointFileHeader.cp932.size() + kLineEnd.size() +
                  kTypicalLine * PointTable::kWrittenCapacity);
  content.append(kPointFileHeader.cp932);
  content.append(kLineEnd);
  for (int k = 0; k < PointTable::kWrittenCapacity; ++k) {
    const PointRecord& record = table.Record(k);
    if (record.slot == -1) continue;
    const std::string_view longitude = FieldText(record.longitude);
    const std::string_view latitude = FieldText(record.latitude);
    const std::string_view name = FieldText(record.name);
    WriteGroup(content, FieldText(record.icon));
    // Groups 2 and 3: fixed, "00" for every point.
    WriteGroup(content, "00");
    WriteGroup(content, "00");
    WriteGroup(content, EncodeCoordinate(longitude));
    WriteGroup(content, EncodeCoordinate(latitude));
    // Groups 6 to 9: fixed, "0800" for every point.
    for (int group = 0; group < 4; ++group) WriteGroup(content, "0800");
    WriteGroup(content, FieldText(record.voice_code));
    WriteGroup(content, FieldText(record.voice_flag));
    WriteGroup(content, TwoDigitText(static_cast<int>(CountCharacters(name))));
    WriteGroup(content, name);
    // Group 14: the record's aux_flag as "01" or "00".
    WriteGroup(content, record.aux_flag != 0 ? "01" : "00");
    WriteGroup(content, FieldText(record.aux_code));
    WriteGroup(content, FieldText(record.voice_param));
    WriteGroup(content, FieldText(record.spare_text1));
    WriteGroup(content, FieldText(record.spare_text2));
    WriteGroup(content, FieldText(record.spare_text3));
    WriteGroup(content, FieldText(record.spare_text4));
    WriteGroup(content, FieldText(record.extra_text));
    WriteGroup(content, WithoutCharacter(FieldText(record.date), '/') +
                            WithoutCharacter(FieldText(record.time), ':'));
    WriteGroup(content, FieldText(record.kind_code));
    WriteGroup(content, FieldText(record.digits));
    // Only two characters of the checksum are kept, also when a negative sum gives eight.
    content.push_back('#');
    content.append(LineChecksum(latitude, longitude).substr(0, 2));
    content.append(kLineEnd);
  }
  return content;
}

}  // namespace quorvane
