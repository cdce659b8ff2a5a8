#include "pointfile/coordinate_encoding.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <optional>
#include <utility>

namespace quorvane {

namespace {

// Coordinate texts are read from a work buffer of 32 bytes: at most 31 bytes and never past a
// NUL inside the text.
constexpr std::size_t kWorkBufferText = 31;

std::string_view WorkText(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  return text.substr(0, kWorkBufferText);
}

// The first four tokens of a coordinate text; later tokens are never read.
struct CoordinateTokens {
  std::array<std::string_view, 4> items;
  std::size_t count = 0;
};

// A set of delimiter bytes, looked up by the byte: every coordinate of every point goes through
// the tokenizer twice, and a search of the delimiter text for each byte was most of its cost.
class DelimiterSet {
 public:
  constexpr explicit DelimiterSet(std::string_view delimiters) {
    for (const char c : delimiters) is_delimiter_[static_cast<unsigned char>(c)] = true;
  }
  constexpr bool Contains(char c) const { return is_delimiter_[static_cast<unsigned char>(c)]; }

 private:
  std::array<bool, 256> is_delimiter_{};
};

// The encoding reads '/' as a delimiter, the checksum does not.
constexpr DelimiterSet kEncodingDelimiters("' ,./\t\n");
constexpr DelimiterSet kChecksumDelimiters("' ,.\t\n");

// Tokens are separated by runs of any of the delimiters; leading delimiters are skipped.
CoordinateTokens Tokenize(std::string_view text, const DelimiterSet& delimiters) {
  CoordinateTokens tokens;
  std::size_t position = 0;
  while (tokens.count < tokens.items.size()) {
    while (position < text.size() && delimiters.Contains(text[position])) ++position;
    if (position == text.size()) break;
    const std::size_t start = position;
    while (position < text.size() && !delimiters.Contains(text[position])) ++position;
    tokens.items[tokens.count++] = text.substr(start, position - start);
  }
  return tokens;
}

bool IsWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Decimal reading of a token: white space skipped, an optional sign, digits up to the first
// non-digit; 0 without digits. Values beyond the range of int stop at its limits.
int TokenValue(std::string_view token) {
  std::size_t i = 0;
  while (i < token.size() && IsWhiteSpace(token[i])) ++i;
  bool negative = false;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) {
    negative = token[i] == '-';
    ++i;
  }
  std::int64_t value = 0;
  for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i) {
    value = std::min<std::int64_t>(value * 10 + (token[i] - '0'), std::int64_t{INT_MAX} + 1);
  }
  if (negative) value = -value;
  return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

int TokenValueAt(const CoordinateTokens& tokens, std::size_t index) {
  return index < tokens.count ? TokenValue(tokens.items[index]) : 0;
}

// What "%0*lld" prints: a minus sign for a negative value, then the digits, with zeros before
// them up to `width` characters in all. Written out because printf was a fair part of the time
// a whole file takes.
std::string ZeroPaddedDecimal(std::int64_t value, std::size_t width) {
  // The magnitude as unsigned, so that the most negative value has one too.
  std::uint64_t magnitude = value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                                      : static_cast<std::uint64_t>(value);
  std::array<char, 20> digits{};
  std::size_t count = 0;
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  const std::size_t sign = value < 0 ? 1 : 0;
  std::string text;
  text.reserve(std::max(width, sign + count));
  if (sign != 0) text.push_back('-');
  if (width > sign + count) text.append(width - sign - count, '0');
  while (count > 0) text.push_back(digits[--count]);
  return text;
}

// What "%0*X" prints for an unsigned value: upper-case hexadecimal digits, at least `width`.
std::string UpperHexadecimal(std::uint32_t value, std::size_t width) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::array<char, 8> digits{};
  std::size_t count = 0;
  do {
    digits[count++] = kDigits[value % 16];
    value /= 16;
  } while (value != 0);
  std::string text;
  if (width > count) text.append(width - count, '0');
  while (count > 0) text.push_back(digits[--count]);
  return text;
}

// The four values of a coordinate text in the form every conversion writes, "DDD.MM.SS.ttt" with
// a blank or a digit for the hundreds of degrees, read at their places. Both delimiter sets
// split that form alike, into the same four tokens, and each point's two texts would otherwise
// go through the tokenizer four times; any other text is left to it.
struct DmsValues {
  int degrees = 0;
  int minutes = 0;
  int seconds = 0;
  int thousandths = 0;
};

bool IsUsualDms(std::string_view text) {
  constexpr std::string_view kShape = "#99.99.99.999";
  if (text.size() != kShape.size()) return false;
  const auto is_digit = [](char c) { return static_cast<unsigned char>(c - '0') < 10; };
  // 1 where the place fits, as a number, so that the places combine without a branch each.
  const auto fits_at = [&](std::size_t k) -> unsigned {
    const char c = text[k];
    return kShape[k] == '9'   ? is_digit(c)
           : kShape[k] == '#' ? c == ' ' || is_digit(c)
                              : c == kShape[k];
  };
  // Every place is looked at, unrolled: a coordinate text nearly always fits, and this check
  // runs four times a point.
  return [&]<std::size_t... K>(std::index_sequence<K...>) {
    return (fits_at(K) & ...) != 0;
  }
  (std::make_index_sequence<kShape.size()>{});
}

std::optional<DmsValues> UsualDmsValues(std::string_view text) {
  if (!IsUsualDms(text)) return std::nullopt;
  const auto value = [&text](std::size_t at, std::size_t count) {
    int number = 0;
    for (std::size_t k = at; k < at + count; ++k) number = number * 10 + (text[k] - '0');
    return number;
  };
  const int hundreds = text[0] == ' ' ? 0 : text[0] - '0';
  return DmsValues{hundreds * 100 + value(1, 2), value(4, 2), value(7, 2), value(10, 3)};
}

}  // namespace

std::string EncodeCoordinate(std::string_view dms_text) {
  if (IsUsualDms(dms_text)) {
    // The eight digits DDDMMSSt are the text's own: three of degrees with a blank hundreds read
    // as 0, two of minutes, two of seconds and the first of the thousandths.
    constexpr std::array<std::size_t, 8> kPlaces = {0, 1, 2, 4, 5, 7, 8, 10};
    std::string code(kPlaces.size(), '0');
    for (std::size_t k = 0; k < kPlaces.size(); ++k) code[k] = dms_text[kPlaces[k]];
    if (code[0] == ' ') code[0] = '0';
    return code;
  }
  const auto tokens = Tokenize(WorkText(dms_text), kEncodingDelimiters);
  const std::int64_t degrees = TokenValueAt(tokens, 0);
  const std::int64_t minutes = TokenValueAt(tokens, 1);
  const std::int64_t seconds = TokenValueAt(tokens, 2);
  // The fraction is read as thousandths: a short token keeps trailing zeros, a long one is cut.
  std::int64_t thousandths = 0;
  if (tokens.count > 3) {
    std::array<char, 3> padded = {'0', '0', '0'};
    const std::string_view fraction = tokens.items[3];
    std::copy_n(fraction.begin(), std::min(fraction.size(), padded.size()), padded.begin());
    thousandths = TokenValue(std::string_view(padded.data(), padded.size()));
  }
  const std::int64_t encoded = degrees * 100000 + minutes * 1000 + seconds * 10 + thousandths / 100;
  return ZeroPaddedDecimal(encoded, 8);
}

std::string LineChecksum(std::string_view latitude_text, std::string_view longitude_text) {
  // The eight values are added as a signed 32-bit int, wrapping as such an addition does.
  std::uint32_t sum = 0;
  for (const std::string_view text : {latitude_text, longitude_text}) {
    if (const auto usual = UsualDmsValues(text)) {
      sum += static_cast<std::uint32_t>(usual->degrees + usual->minutes + usual->seconds +
                                        usual->thousandths);
      continue;
    }
    const auto tokens = Tokenize(WorkText(text), kChecksumDelimiters);
    for (std::size_t i = 0; i < 4; ++i) sum += static_cast<std::uint32_t>(TokenValueAt(tokens, i));
  }
  const std::int32_t remainder = static_cast<std::int32_t>(sum) % 256;
  return UpperHexadecimal(static_cast<std::uint32_t>(remainder), 2);
}

}  // namespace quorvane
