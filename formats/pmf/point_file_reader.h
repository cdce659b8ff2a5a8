#pragma once

#include <string_view>

#include "formats/byte_source.h"
#include "formats/imported_point.h"

namespace quorvane {

// The points of a point file read back: its texts in CP932 as they are (ImportedPoint::
// cp932_texts), its Tokyo-datum texts, icon and sound code.
// With a `taker`, each point goes to it as it is read (ImportResult::taker).
[[nodiscard]] ImportResult ReadPointFile(std::string_view bytes, PointTaker taker = {});
// The same from its bytes as they come: a line at a time, never the whole file.
[[nodiscard]] ImportResult ReadPointFileFrom(ByteSource source, PointTaker taker = {});

}  // namespace quorvane
