#pragma once

#include <string_view>

#include "formats/imported_point.h"

namespace quorvane {

// The type of the files ReadKml reads, without its dot.
inline constexpr std::string_view kKmlExtension = "kml";

// The points of a KML document: each Placemark with a Point, in any Folder or Document; other
// geometries are passed over with a notice. name, description as plain text for the second
// text, and the ExtendedData of Quorvane's own dumps. A DOCTYPE is refused.
// With a `taker`, each point goes to it as it is read (ImportResult::taker).
[[nodiscard]] ImportResult ReadKml(std::string_view text, PointTaker taker = {});

}  // namespace quorvane
