/*
 * ParseLeadingDecimal reads the number at the start of a text with std::from_chars, and
 * ParseDecimal accepts a text only when that number spans all of it.
 */
#include "text/decimal_text.h"

#include <charconv>

namespace quorvane {

std::optional<LeadingDecimal> ParseLeadingDecimal(std::string_view text) {
  // std::from_chars takes a '-' but not a '+', so a leading '+' is skipped here and counted back
  // into the length.
  const std::size_t sign = !text.empty() && text.front() == '+' ? 1 : 0;
  const std::string_view rest = text.substr(sign);
  double value = 0.0;
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
  if (error != std::errc()) return std::nullopt;
  return LeadingDecimal{value, sign + static_cast<std::size_t>(end - rest.data())};
}

std::optional<double> ParseDecimal(std::string_view text) {
  const std::optional<LeadingDecimal> number = ParseLeadingDecimal(text);
  // Example: "+1.5x" reads 1.5 over 4 bytes, not 5, so it is refused.
  if (!number || number->length != text.size()) return std::nullopt;
  return number->value;
}

}  // namespace quorvane
