#pragma once

#include <string_view>

namespace quorvane {

// The icon numbers a point can be given.
inline constexpr int kFirstIcon = 1;
inline constexpr int kLastIcon = 31;

class MemFile;
class PointTable;

// The CP932 texts of one point; the coordinates are DmsTexts (memfile/dms_text.h).
struct PointTexts {
  std::string_view name;
  std::string_view extra_text;
  std::string_view digits;
  std::string_view longitude_dms;
  std::string_view latitude_dms;
};

// Fills record i of a cleared PointTable with one point, its icon and its voice-guidance sound,
// as every conversion fills it.
void FillRecord(PointTable& table, int i, const PointTexts& texts, int icon_number, int voice_row);

// Fills one record per counted entry of a freshly read MemFile into a cleared PointTable, with
// the same icon number and voice-guidance sound for every point. Returns the number of records
// filled.
int BuildPoints(const MemFile& mem_file, PointTable& table, int icon_number, int voice_row,
                int max_points);

}  // namespace quorvane
