/*
 * Helpers the format readers share: a result that carries only a failure, a decimal-degree parse
 * bounded by a limit, and a shape check for 13-character dotted DMS texts.
 */
#include "formats/imported_point.h"

#include <cstddef>
#include <utility>

#include "text/decimal_text.h"

namespace quorvane {

ImportResult FailedImport(ImportFailure failure, Diagnostic problem) {
  ImportResult result;
  result.failure = failure;
  result.problem = std::move(problem);
  return result;
}

std::optional<double> DegreesFromText(std::string_view text, double limit) {
  const std::optional<double> value = ParseDecimal(text);
  // The negated test also refuses a NaN, which fails both comparisons; 190 with a limit of 180
  // gives none.
  if (!value || !(*value >= -limit && *value <= limit)) return std::nullopt;
  return value;
}

bool IsDmsText(const std::string& text) {
  constexpr std::size_t kLength = 13;
  if (text.size() != kLength) return false;
  for (std::size_t k = 0; k < kLength; ++k) {
    const char c = text[k];
    if (k == 3 || k == 6 || k == 9) {
      if (c != '.') return false;
    } else if (!(c >= '0' && c <= '9') && !(k == 0 && c == ' ')) {
      return false;
    }
  }
  return true;
}

}  // namespace quorvane
