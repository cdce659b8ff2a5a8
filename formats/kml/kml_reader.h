#pragma once

#include <string_view>

#include "formats/byte_source.h"
#include "formats/imported_point.h"

namespace quorvane {

// The type of the files ReadKml reads, without its dot.
inline constexpr std::string_view kKmlExtension = "kml";

// The points of a KML document: each Placemark with a Point, in any Folder or Document; other
// geometries are passed over with a notice. name, description as plain text for the second
// text, and the ExtendedData of Quorvane's own dumps. A DOCTYPE is refused.
// With a `taker`, each point goes to it as it is read (ImportResult::taker).
[[nodiscard]] ImportResult ReadKml(std::string_view text, PointTaker taker = {});
// The same from a document that comes in pieces, which is never held whole.
[[nodiscard]] ImportResult ReadKmlFrom(ByteSource source, PointTaker taker = {});

}  // namespace quorvane
