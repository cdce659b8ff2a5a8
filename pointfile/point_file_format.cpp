// The point-file format: a header line, then per used record a line of the groups of
// point_file_layout.h and a checksum group.

#include "pointfile/point_file_format.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <span>
#include <string>
#include <type_traits>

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

// Copies `count` bytes by moves of fixed size, which the compiler makes in place; a call to
// memcpy for each of a line's short texts was a tenth of the time a file took.
inline void CopyShort(char* to, const char* from, std::size_t count) {
  const auto move = [&]<std::size_t Width>(std::integral_constant<std::size_t, Width>) {
    // Two moves that overlap in the middle cover any count from Width to 2 * Width.
    std::memcpy(to, from, Width);
    std::memcpy(to + count - Width, from + count - Width, Width);
  };
  if (count >= 16) {
    std::memcpy(to, from, count);
  } else if (count >= 8) {
    move(std::integral_constant<std::size_t, 8>{});
  } else if (count >= 4) {
    move(std::integral_constant<std::size_t, 4>{});
  } else if (count >= 2) {
    move(std::integral_constant<std::size_t, 2>{});
  } else if (count == 1) {
    *to = *from;
  }
}

// Text made in place, up to `Room` bytes: a full file is 100 lines of 25 groups, and growing a
// string a byte at a time was most of the time it took to make. Nothing past the room is kept.
template <std::size_t Room>
class TextBuffer {
 public:
  void Put(char c) {
    if (size_ < Room) bytes_[size_++] = c;
  }
  void Put(std::string_view text) {
    const std::size_t count = std::min(text.size(), Room - size_);
    CopyShort(bytes_.data() + size_, text.data(), count);
    size_ += count;
  }
  void PutWithout(std::string_view text, char removed) {
    for (const char c : text) {
      if (c != removed) Put(c);
    }
  }
  // Each text as a group, kGroupStart, the text and kGroupEnd; texts are written as stored,
  // nothing is escaped. The size stays in a register through the groups instead of being
  // stored and loaded again around each of them.
  void PutGroups(std::span<const std::string_view> texts) {
    std::size_t size = size_;
    for (const std::string_view text : texts) {
      if (Room - size < text.size() + 2) {
        // Only a line longer than its room comes here; it is cut where the room ends.
        size_ = size;
        Put(kGroupStart);
        Put(text);
        Put(kGroupEnd);
        size = size_;
        continue;
      }
      bytes_[size] = kGroupStart;
      CopyShort(bytes_.data() + size + 1, text.data(), text.size());
      size += text.size() + 1;
      bytes_[size++] = kGroupEnd;
    }
    size_ = size;
  }
  [[nodiscard]] std::string_view Text() const { return {bytes_.data(), size_}; }
  void Clear() { size_ = 0; }

 private:
  // Not zeroed: only what was put is ever read, and a line's buffer was cleared 100 times a file.
  std::array<char, Room> bytes_;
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
  // Once for the whole file: each line clears and fills them again, all 24 groups included.
  LineBuffer line;
  TextBuffer<sizeof(PointRecord::date) + sizeof(PointRecord::time)> date_time;
  std::array<std::string_view, kGroupCount> groups{};
  for (int k = 0; k < PointTable::kWrittenCapacity; ++k) {
    const PointRecord& record = table.Record(k);
    if (record.slot == -1) continue;
    const std::string_view longitude = FieldText(record.longitude);
    const std::string_view latitude = FieldText(record.latitude);
    const std::string_view name = FieldText(record.name);
    const std::string longitude_code = EncodeCoordinate(longitude);
    const std::string latitude_code = EncodeCoordinate(latitude);
    const std::string name_length = TwoDigitText(static_cast<int>(CountCharacters(name)));
    date_time.Clear();
    date_time.PutWithout(FieldText(record.date), '/');
    date_time.PutWithout(FieldText(record.time), ':');
    // Each group's text in its place of the layout, then written in the layout's order.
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
    line.PutGroups(groups);
    // Only kChecksumLength characters of the checksum are kept, also when a negative sum gives
    // eight.
    line.Put(kGroupStart);
    line.Put(std::string_view(LineChecksum(latitude, longitude)).substr(0, kChecksumLength));
    line.Put(kLineEnd);
    content.append(line.Text());
  }
  return content;
}

}  // namespace quorvane
