#pragma once

#include <string_view>

#include "formats/byte_source.h"
#include "formats/imported_point.h"

namespace quorvane {

// The type of the files ReadGpx reads, without its dot.
inline constexpr std::string_view kGpxExtension = "gpx";

// The points of a GPX document: its waypoints (wpt), or its route points (rtept) when it has no
// waypoint, with a notice; tracks are passed over with a notice. name, desc (else cmt) as the
// second text, sym as the icon when it is a number. A document that declares a DOCTYPE is
// refused: no entity of it is ever expanded.
// With a `taker`, each point goes to it as it is read (ImportResult::taker).
[[nodiscard]] ImportResult ReadGpx(std::string_view text, PointTaker taker = {});
// The same from a document that comes in pieces, which is never held whole.
[[nodiscard]] ImportResult ReadGpxFrom(ByteSource source, PointTaker taker = {});

}  // namespace quorvane
