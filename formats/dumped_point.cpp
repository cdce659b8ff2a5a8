/*
 * Builds the --dump view of a memory-point file: each entry's texts become displayable UTF-8, its
 * DMS texts are kept, and its position is taken to WGS 84; degrees are formatted with nine
 * decimals for the writers.
 */
#include "formats/dumped_point.h"

#include <cstdio>

#include "formats/document_text.h"
#include "memfile/mem_file.h"

namespace quorvane {

std::string DecimalDegrees(double degrees) {
  char buffer[32];
  // Positions lie within +-180 degrees: always fits.
  const int length = std::snprintf(buffer, sizeof buffer, "%.9f", degrees);
  return std::string(buffer, static_cast<std::size_t>(length));
}

std::vector<DumpedPoint> DumpPoints(const MemFile& mem_file, const Wgs84Positions& positions) {
  std::vector<DumpedPoint> points;
  // Entries are numbered from 0, and that index is stored in each point so writers can show it.
  for (int i = 0; i < mem_file.EntryCount(); ++i) {
    points.push_back(
        {.index = i,
         .name = DisplayText(mem_file.NameText(i)),
         .extra_text = DisplayText(mem_file.ExtraText(i)),
         .digits = mem_file.DigitText(i),
         .longitude_dms = mem_file.LongitudeDms(i),
         .latitude_dms = mem_file.LatitudeDms(i),
         .position = positions.Position(mem_file.LongitudeUnits(i), mem_file.LatitudeUnits(i))});
  }
  return points;
}

}  // namespace quorvane
