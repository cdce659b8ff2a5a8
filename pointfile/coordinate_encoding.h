#pragma once

#include <string>
#include <string_view>

#include "text/decimal_text.h"

namespace quorvane {

// A DmsText as the eight digits DDDMMSSt of the point file.
[[nodiscard]] std::string EncodeCoordinate(std::string_view dms_text);
// Two-digit upper-case hexadecimal checksum of a point's coordinates (may be longer for a
// negative sum; the writer takes the first two characters).
[[nodiscard]] std::string LineChecksum(std::string_view latitude_text,
                                       std::string_view longitude_text);

}  // namespace quorvane
