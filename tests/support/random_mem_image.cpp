/*
 * Fills a MemImageBuilder with between one and MemFile::kEntryCapacity consecutive present
 * entries. Each entry gets random name and extra text from the given maker, a position inside
 * fixed degree ranges and up to ten packed digits. All randomness comes from the caller's
 * generator, so a fixed seed reproduces the image.
 */
#include "support/random_mem_image.h"

#include <array>
#include <cstdint>

#include "memfile/mem_file.h"

namespace quorvane::test_support {

namespace {

// A coordinate word: whole arc-seconds in the top 22 bits, the 256ths in the low byte.
std::array<std::uint8_t, 4> CoordinateWord(std::uint32_t units) {
  // For units 0x1234, the arc-second part 0x12 moves up to 0x4800 and the low byte 0x34 stays,
  // giving bytes 00 00 48 34, most significant first.
  const std::uint32_t word = ((units >> 8) << 10) | (units & 0xFF);
  return {static_cast<std::uint8_t>(word >> 24), static_cast<std::uint8_t>(word >> 16),
          static_cast<std::uint8_t>(word >> 8), static_cast<std::uint8_t>(word)};
}

}  // namespace

MemImageBuilder RandomMemImage(std::mt19937& random, RandomCp932TextMaker text,
                               std::uint32_t longitude_step) {
  MemImageBuilder image;
  const int count = std::uniform_int_distribution<int>(1, MemFile::kEntryCapacity)(random);
  // 3600 × 256 = 921,600 units per degree, so longitude is drawn between 123 and 153 degrees.
  constexpr std::uint32_t kUnitsPerDegree = 3600 * 256;
  for (int i = 0; i < count; ++i) {
    image.Present(i).Name(i, text(random, 16)).ExtraText(i, text(random, 16));
    const std::uint32_t longitude = std::uniform_int_distribution<std::uint32_t>(
        123 * kUnitsPerDegree, 153 * kUnitsPerDegree)(random);
    // Rounds down to a multiple of longitude_step; a step of 1 keeps the value as drawn.
    image.Longitude(i, CoordinateWord(longitude / longitude_step * longitude_step));
    image.Latitude(i, CoordinateWord(std::uniform_int_distribution<std::uint32_t>(
                          21 * kUnitsPerDegree, 45 * kUnitsPerDegree)(random)));
    std::array<std::uint8_t, 5> bcd;
    bcd.fill(0xFF);
    const int digits = std::uniform_int_distribution<int>(0, 10)(random);
    for (int k = 0; k < digits; ++k) {
      const auto digit =
          static_cast<std::uint8_t>(std::uniform_int_distribution<int>(0, 9)(random));
      // Digits pack two to a byte, the first in the high nibble: 3 then 7 gives 0x3F and then
      // 0x37, and unused nibbles stay 0xF.
      auto& byte = bcd[static_cast<std::size_t>(k / 2)];
      byte = k % 2 == 0 ? static_cast<std::uint8_t>((digit << 4) | 0x0F)
                        : static_cast<std::uint8_t>((byte & 0xF0) | digit);
    }
    image.Digits(i, bcd);
  }
  return image;
}

}  // namespace quorvane::test_support
