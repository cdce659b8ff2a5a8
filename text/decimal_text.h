#pragma once

#include <string>

namespace quorvane {

// n (0..99) as two decimal digits, with a leading zero below 10.
inline void AppendTwoDigits(std::string& text, unsigned n) {
  text += static_cast<char>('0' + n / 10);
  text += static_cast<char>('0' + n % 10);
}

inline std::string TwoDigitText(int n) {
  std::string text;
  AppendTwoDigits(text, static_cast<unsigned>(n));
  return text;
}

}  // namespace quorvane
