#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "text/utf8.h"

// UTF-16 bytes (as spreadsheets save "Unicode text") into UTF-8, through the one UTF-8 encoder.
namespace quorvane {

enum class ByteOrder { LittleEndian, BigEndian };

// The UTF-8 form of UTF-16 bytes in the given order; none when the bytes are odd in number or a
// surrogate stands unpaired. A byte order mark is not taken off here.
[[nodiscard]] constexpr std::optional<std::string> Utf16ToUtf8(std::string_view bytes,
                                                               ByteOrder order) {
  if (bytes.size() % 2 != 0) return std::nullopt;
  const auto unit = [&](std::size_t k) {
    const auto first = static_cast<unsigned char>(bytes[k]);
    const auto second = static_cast<unsigned char>(bytes[k + 1]);
    return order == ByteOrder::LittleEndian ? static_cast<char32_t>(first | second << 8)
                                            : static_cast<char32_t>(first << 8 | second);
  };
  std::string utf8;
  utf8.reserve(bytes.size() + bytes.size() / 2);
  for (std::size_t k = 0; k < bytes.size(); k += 2) {
    const char32_t high = unit(k);
    if (high >= 0xDC00 && high <= 0xDFFF) return std::nullopt;
    if (high < 0xD800 || high > 0xDBFF) {
      AppendUtf8(utf8, high);
      continue;
    }
    if (k + 2 >= bytes.size()) return std::nullopt;
    const char32_t low = unit(k + 2);
    if (low < 0xDC00 || low > 0xDFFF) return std::nullopt;
    AppendUtf8(utf8, 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00));
    k += 2;
  }
  return utf8;
}

}  // namespace quorvane
