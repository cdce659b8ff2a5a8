#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "support/mem_image_builder.h"

namespace quorvane::test_support {

// A memory-point file whose entry i lies at longitude 139° + i minutes, latitude 35° (Tokyo
// datum), named after `names[i]` (CP932).
inline MemImageBuilder NamedPoints(const std::vector<std::string>& names) {
  // A coordinate word holds the whole arc-seconds above its low ten bits.
  const auto word = [](std::uint32_t seconds) {
    const std::uint32_t value = seconds << 10;
    return std::array<std::uint8_t, 4>{
        static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
        static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
  };
  MemImageBuilder image;
  for (int i = 0; i < static_cast<int>(names.size()); ++i) {
    image.Present(i).Name(i, names[static_cast<std::size_t>(i)]);
    image.Longitude(i, word(139u * 3600u + static_cast<std::uint32_t>(i) * 60u));
    image.Latitude(i, word(35u * 3600u));
  }
  return image;
}

}  // namespace quorvane::test_support
