#pragma once

namespace quorvane {

// The icon numbers a point can be given.
inline constexpr int kFirstIcon = 1;
inline constexpr int kLastIcon = 31;

class MemFile;
class PointTable;

// Fills one record per counted entry of a freshly read MemFile into a cleared PointTable, with
// the same icon number and voice-guidance sound for every point. Returns the number of records
// filled.
int BuildPoints(const MemFile& mem_file, PointTable& table, int icon_number, int voice_row,
                int max_points);

}  // namespace quorvane
