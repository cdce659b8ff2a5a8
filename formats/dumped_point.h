#pragma once

#include <optional>
#include <string>
#include <vector>

#include "datum/wgs84_position.h"

namespace quorvane {

class MemFile;

// One counted entry of a memory-point file as --dump shows it. Texts are UTF-8 made with
// DisplayText, so a byte that is no CP932 character shows as U+FFFD.
struct DumpedPoint {
  int index = 0;
  std::string name;
  std::string extra_text;
  std::string digits;
  std::string longitude_dms;  // DmsText, exactly as the point file carries it
  std::string latitude_dms;
  // In WGS 84 whatever the datum of the file; none when the stored pair is no place on earth.
  std::optional<GeoPosition> position;
};

// The entries 0 .. EntryCount() - 1 of a freshly read file, the ones a conversion writes, with
// their positions from `positions`.
[[nodiscard]] std::vector<DumpedPoint> DumpPoints(const MemFile& mem_file,
                                                  const Wgs84Positions& positions);

// Degrees with nine decimals (about 0.1 mm), e.g. "139.758472222": fine enough that a dump read
// back and taken to the Tokyo datum again gives the stored position to the thousandth of an
// arc-second, well below the stored 1/256.
[[nodiscard]] std::string DecimalDegrees(double degrees);

}  // namespace quorvane
