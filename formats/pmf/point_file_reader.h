#pragma once

#include <string_view>

#include "formats/imported_point.h"

namespace quorvane {

// The points of a point file read back: its texts in CP932 as they are (ImportedPoint::
// cp932_texts), its Tokyo-datum texts, icon and sound code.
[[nodiscard]] ImportResult ReadPointFile(std::string_view bytes);
// The same, giving each point to `taker` as it is read.
[[nodiscard]] ImportResult ReadPointFile(std::string_view bytes, PointTaker taker);

}  // namespace quorvane
