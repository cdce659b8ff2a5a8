#pragma once

#include <cstddef>
#include <string_view>

// The layout of a point file's lines, once for the writer (point_file_format.cpp) and the reader
// of a point file read back (formats/pmf/point_file_reader.cpp): the header line, then per point a
// line of kGroupCount groups, each kGroupStart, a text and kGroupEnd, and the checksum group,
// kGroupStart and kChecksumLength characters; every line ends with kLineEnd.
namespace quorvane::point_file_layout {

inline constexpr std::string_view kLineEnd = "\r\n";
inline constexpr char kGroupStart = '#';
inline constexpr char kGroupEnd = '\t';
inline constexpr std::size_t kGroupCount = 24;
inline constexpr std::size_t kChecksumLength = 2;

// The groups of a point line, counted from 1 in the order they are written.
enum Group : std::size_t {
  kIconGroup = 1,
  kFixedGroup2,  // "00"
  kFixedGroup3,  // "00"
  kLongitudeGroup,
  kLatitudeGroup,
  kFixedGroup6,  // "0800", as are 7 to 9
  kFixedGroup7,
  kFixedGroup8,
  kFixedGroup9,
  kVoiceCodeGroup,
  kVoiceFlagGroup,
  kNameLengthGroup,
  kNameGroup,
  kAuxFlagGroup,  // "01" or "00"
  kAuxCodeGroup,
  kVoiceParamGroup,
  kSpareText1Group,
  kSpareText2Group,
  kSpareText3Group,
  kSpareText4Group,
  kExtraTextGroup,
  kDateTimeGroup,
  kKindCodeGroup,
  kDigitsGroup,
};
static_assert(kDigitsGroup == kGroupCount);

// The fixed texts of groups 2 and 3, and of groups 6 to 9.
inline constexpr std::string_view kFixedGroup2And3Text = "00";
inline constexpr std::string_view kFixedGroup6To9Text = "0800";
// Group 14: the record's aux_flag.
inline constexpr std::string_view kAuxFlagSet = "01";
inline constexpr std::string_view kAuxFlagClear = "00";

}  // namespace quorvane::point_file_layout
