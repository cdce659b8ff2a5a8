// The point-file format: a header line, then per used record a line of the groups of
// point_file_layout.h and a checksum group.

#include "pointfile/point_file_format.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "pointfile/coordinate_encoding.h"
#include "pointfile/point_file_layout.h"
#include "pointfile/point_file_texts.h"
#include "pointfile/point_record.h"
#include "pointfile/point_table.h"
#include "pointfile/record_field.h"
#include "text/cp932.h"

namespace quorvane {

namespace {

using namespace point_file_layout;

// Room for the longest line a record can give. Each text of a line is shorter than the record
// field it comes from (the coordinate codes and the date with the time than the two fields they
// replace), and the rest is the fixed texts, the groups' marks, the checksum and the line end.
constexpr std::size_t kLineRoom = 1024;
static_assert(sizeof(PointRecord) + 2 * (kGroupCount + 1) + 64 <= kLineRoom);

// Text made in place, up to `Room` bytes: a full file is 100 lines of 25 groups, and growing a
// string a byte at a time was most of the time it took to make. Nothing past the room is kept.
template <std::size_t Room>
class TextBuffer {
 public:
  void Put(std::string_view text) {
    const std::size_t count = std::min(text.size(), bytes_.size() - size_);
    std::copy_n(text.data(), count, bytes_.data() + size_);
    size_ += count;
  }
  void PutWithout(std::string_view text, char removed) {
    for (const char c : text) {
      if (c != removed && size_ < bytes_.size()) bytes_[size_++] = c;
    }
  }
  // A group is kGroupStart, the text and kGroupEnd; texts are written as stored, nothing is
  // escaped.
  void PutGroup(std::string_view text) {
    Put(std::string_view(&kGroupStart, 1));
    Put(text);
    Put(std::string_view(&kGroupEnd, 1));
  }
  [[nodiscard]] std::string_view Text() const { return {bytes_.data(), size_}; }
  void Clear() { size_ = 0; }

 private:
  std::array<char, Room> bytes_{};
  std::size_t size_ = 0;
};

using LineBuffer = TextBuffer<kLineRoom>;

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
  // Once for the whole file: a line is cleared, not made again.
  LineBuffer line;
  for (int k = 0; k < PointTable::kWrittenCapacity; ++k) {
    const PointRecord& record = table.Record(k);
    if (record.slot == -1) continue;
    const std::string_view longitude = FieldText(record.longitude);
    const std::string_view latitude = FieldText(record.latitude);
    const std::string_view name = FieldText(record.name);
    const std::string longitude_code = EncodeCoordinate(longitude);
    const std::string latitude_code = EncodeCoordinate(latitude);
    const std::string name_length = TwoDigitText(static_cast<int>(CountCharacters(name)));
    TextBuffer<sizeof record.date + sizeof record.time> date_time;
    date_time.PutWithout(FieldText(record.date), '/');
    date_time.PutWithout(FieldText(record.time), ':');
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
    put(kDateTimeGroup, date_time.Text());
    put(kKindCodeGroup, FieldText(record.kind_code));
    put(kDigitsGroup, FieldText(record.digits));
    line.Clear();
    for (const std::string_view text : groups) line.PutGroup(text);
    // Only kChecksumLength characters of the checksum are kept, also when a negative sum gives
    // eight.
    line.Put(std::string_view(&kGroupStart, 1));
    line.Put(std::string_view(LineChecksum(latitude, longitude)).substr(0, kChecksumLength));
    line.Put(kLineEnd);
    content.append(line.Text());
  }
  return content;
}

}  // namespace quorvane
