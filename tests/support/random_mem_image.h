#pragma once

#include <cstddef>
#include <random>
#include <string>

#include "support/mem_image_builder.h"

namespace quorvane::test_support {

// A CP932 text of at most `most_bytes` bytes, of the characters a test can take.
using RandomCp932TextMaker = std::string (*)(std::mt19937& random, std::size_t most_bytes);

// A memory-point file of 1 to 100 present entries at positions over Japan, each with digits
// (none to ten) and a name and extra text of up to 16 bytes made by `text`; each longitude a
// multiple of `longitude_step` coordinate units (1/256 arc-second).
[[nodiscard]] MemImageBuilder RandomMemImage(std::mt19937& random, RandomCp932TextMaker text,
                                             std::uint32_t longitude_step = 1);

}  // namespace quorvane::test_support
