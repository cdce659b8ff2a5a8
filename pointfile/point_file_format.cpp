// The point-file format: a header line, then per used record a line of the groups of
// point_file_layout.h and a checksum group.

#include "pointfile/point_file_format.h"

#include <array>
#include <string>

#include "pointfile/coordinate_encoding.h"
#include "pointfile/point_file_layout.h"
#include "pointfile/point_file_texts.h"
#include "pointfile/point_table.h"
#include "pointfile/record_field.h"
#include "text/cp932.h"

namespace quorvane {

namespace {

using namespace point_file_layout;

std::string WithoutCharacter(std::string_view text, char removed) {
  std::string kept;
  for (const char c : text) {
    if (c != removed) kept.push_back(c);
  }
  return kept;
}

// A group is kGroupStart, the text and kGroupEnd; texts are written as stored, nothing is
// escaped.
void WriteGroup(std::string& content, std::string_view text) {
  content.push_back(kGroupStart);
  content.append(text);
  content.push_back(kGroupEnd);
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
  content.reserve(PointFileHeaderLineSize() + kTypicalLine * PointTable::kWrittenCapacity);
  content.append(kPointFileHeader.cp932);
  content.append(kLineEnd);
  for (int k = 0; k < PointTable::kWrittenCapacity; ++k) {
    const PointRecord& record = table.Record(k);
    if (record.slot == -1) continue;
    const std::string_view longitude = FieldText(record.longitude);
    const std::string_view latitude = FieldText(record.latitude);
    const std::string_view name = FieldText(record.name);
    const std::string longitude_code = EncodeCoordinate(longitude);
    const std::string latitude_code = EncodeCoordinate(latitude);
    const std::string name_length = TwoDigitText(static_cast<int>(CountCharacters(name)));
    const std::string date_time = WithoutCharacter(FieldText(record.date), '/') +
                                  WithoutCharacter(FieldText(record.time), ':');
    // Each group's text in its place of the layout, then written in the layout's order.
    std::array<std::string_view, kGroupCount> groups{};
    const auto put = [&groups](Group group, std::string_view text) { groups[group - 1] = text; };
    put(kIconGroup, FieldText(record.icon));
    put(kFixedGroup2, kFixedGroup2And3Text);
    put(kFixedGroup3, kFixedGroup2And3Text);
    put(kLongitudeGroup, longitude_code);
    put(kLatitudeGroup, latitude_code);
    for (const Group fixed : {kFixedGroup6, kFixedGroup7, kFixedGroup8, kFixedGroup9}) {
      put(fixed, kFixedGroup6To9Text);
    }
    put(kVoiceCodeGroup, FieldText(record.voice_code));
    put(kVoiceFlagGroup, FieldText(record.voice_flag));
    put(kNameLengthGroup, name_length);
    put(kNameGroup, name);
    put(kAuxFlagGroup, record.aux_flag != 0 ? kAuxFlagSet : kAuxFlagClear);
    put(kAuxCodeGroup, FieldText(record.aux_code));
    put(kVoiceParamGroup, FieldText(record.voice_param));
    put(kSpareText1Group, FieldText(record.spare_text1));
    put(kSpareText2Group, FieldText(record.spare_text2));
    put(kSpareText3Group, FieldText(record.spare_text3));
    put(kSpareText4Group, FieldText(record.spare_text4));
    put(kExtraTextGroup, FieldText(record.extra_text));
    put(kDateTimeGroup, date_time);
    put(kKindCodeGroup, FieldText(record.kind_code));
    put(kDigitsGroup, FieldText(record.digits));
    for (const std::string_view text : groups) WriteGroup(content, text);
    // Only kChecksumLength characters of the checksum are kept, also when a negative sum gives
    // eight.
    content.push_back(kGroupStart);
    content.append(LineChecksum(latitude, longitude).substr(0, kChecksumLength));
    content.append(kLineEnd);
  }
  return content;
}

}  // namespace quorvane
