#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

// n (0..99) as two decimal digits, with a leading zero below 10, at `place`.
inline void PutTwoDigits(char* place, unsigned n) {
  place[0] = static_cast<char>('0' + n / 10);
  place[1] = static_cast<char>('0' + n % 10);
}

inline void AppendTwoDigits(std::string& text, unsigned n) {
  char digits[2];
  PutTwoDigits(digits, n);
  text.append(digits, 2);
}

inline std::string TwoDigitText(int n) {
  std::string text;
  AppendTwoDigits(text, static_cast<unsigned>(n));
  return text;
}

// The one reading of a decimal number that a document writes ("35.6586", "+139.7454", "1e-3"):
// an optional sign, '+' or '-', then std::from_chars' general form in the C locale, whatever
// the user's locale says of the decimal point. `length` is the bytes the number took.
struct LeadingDecimal {
  double value = 0.0;
  std::size_t length = 0;
};

// The number at the start of `text`; none when no number starts there.
[[nodiscard]] std::optional<LeadingDecimal> ParseLeadingDecimal(std::string_view text);

// The whole of `text` as a number; none when anything else is in it.
[[nodiscard]] std::optional<double> ParseDecimal(std::string_view text);

}  // namespace quorvane
