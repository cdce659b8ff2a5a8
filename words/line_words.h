#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "text/japanese_text.h"

// What the words of this floor are written with: Japanese texts checked for CP932 when they are
// compiled (the dialogs show them so), and the numbers they name.
namespace quorvane::line_words {

template <japanese_text_detail::Utf8Literal Text>
inline constexpr std::string_view kJa = kJapanese<Text>.readable;

inline std::string Number(std::int64_t n) {
  return std::to_string(n);
}

}  // namespace quorvane::line_words
