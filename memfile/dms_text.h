#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

// A coordinate in 1/256 arc-seconds as exactly 13 characters: hundreds digit of the degrees or
// a space, two digits of degrees, ".", minutes, ".", seconds, ".", thousandths (000-996).
[[nodiscard]] std::string FormatDms(std::uint32_t units);

// The units of a text FormatDms wrote ("139.41.30.254"), its inverse; none for a text of another
// shape.
[[nodiscard]] std::optional<std::uint32_t> DmsTextUnits(std::string_view text);

}  // namespace quorvane
