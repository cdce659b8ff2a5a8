#pragma once

#include <string_view>

#include "formats/imported_point.h"

namespace quorvane {

// The type of the files ReadGpx reads, without its dot.
inline constexpr std::string_view kGpxExtension = "gpx";

// The points of a GPX document: its waypoints (wpt), or its route points (rtept) when it has no
// waypoint, with a notice; tracks are passed over with a notice. name, desc (else cmt) as the
// second text, sym as the icon when it is a number. A document that declares a DOCTYPE is
// refused: no entity of it is ever expanded.
[[nodiscard]] ImportResult ReadGpx(std::string_view text);
// The same, giving each point to `taker` as it is read.
[[nodiscard]] ImportResult ReadGpx(std::string_view text, PointTaker taker);

}  // namespace quorvane
