#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "text/utf8.h"

// UTF-16 bytes (as spreadsheets save "Unicode text") into UTF-8, through the one UTF-8 encoder.
namespace quorvane {

enum class ByteOrder { LittleEndian, BigEndian };

// The unit of the two bytes at `position`, which end inside `bytes`.
[[nodiscard]] constexpr char32_t Utf16UnitAt(std::string_view bytes, std::size_t position,
                                             ByteOrder order) {
  const auto first = static_cast<unsigned char>(bytes[position]);
  const auto second = static_cast<unsigned char>(bytes[position + 1]);
  return order == ByteOrder::LittleEndian ? static_cast<char32_t>(first | second << 8)
                                          : static_cast<char32_t>(first << 8 | second);
}

[[nodiscard]] constexpr bool IsHighSurrogate(char32_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
[[nodiscard]] constexpr bool IsLowSurrogate(char32_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The UTF-8 form of UTF-16 bytes in the given order; none when the bytes are odd in number or a
// surrogate stands unpaired. A byte order mark is not taken off here.
[[nodiscard]] constexpr std::optional<std::string> Utf16ToUtf8(std::string_view bytes,
                                                               ByteOrder order) {
  if (bytes.size() % 2 != 0) return std::nullopt;
  std::string utf8;
  utf8.reserve(bytes.size() + bytes.size() / 2);
  for (std::size_t k = 0; k < bytes.size(); k += 2) {
    const char32_t high = Utf16UnitAt(bytes, k, order);
    if (IsLowSurrogate(high)) return std::nullopt;
    if (!IsHighSurrogate(high)) {
      AppendUtf8(utf8, high);
      continue;
    }
    if (k + 2 >= bytes.size()) return std::nullopt;
    const char32_t low = Utf16UnitAt(bytes, k + 2, order);
    if (!IsLowSurrogate(low)) return std::nullopt;
    AppendUtf8(utf8, 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00));
    k += 2;
  }
  return utf8;
}

// How much of the start of UTF-16 `bytes`, which go on after them, Utf16ToUtf8 may take by
// itself: whole units, and not a last high surrogate, whose low one may follow. What is left is
// the start of a character, to be converted with what follows it.
[[nodiscard]] constexpr std::size_t Utf16WholeCharactersPrefix(std::string_view bytes,
                                                               ByteOrder order) {
  const std::size_t units = bytes.size() - bytes.size() % 2;
  if (units >= 2 && IsHighSurrogate(Utf16UnitAt(bytes, units - 2, order))) return units - 2;
  return units;
}

}  // namespace quorvane
