// The one ASCII case fold, the one byte order mark rule and the one decimal reading of text/.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "text/ascii_text.h"
#include "text/decimal_text.h"
#include "text/utf8.h"

namespace quorvane {
namespace {

TEST(AsciiCase, FoldsTheTwentySixLettersOnly) {
  std::string all;
  for (int c = 0; c < 0x100; ++c) all += static_cast<char>(c);
  const std::string lower = AsciiLower(all), upper = AsciiUpper(all);
  for (int c = 0; c < 0x100; ++c) {
    SCOPED_TRACE(c);
    const bool is_upper = c >= 'A' && c <= 'Z', is_lower = c >= 'a' && c <= 'z';
    EXPECT_EQ(static_cast<unsigned char>(lower[c]), is_upper ? c + 0x20 : c);
    EXPECT_EQ(static_cast<unsigned char>(upper[c]), is_lower ? c - 0x20 : c);
  }
  struct Case {
    std::string_view a, b;
    bool equal;
  };
  const Case cases[] = {
      {"Tokyo", "TOKYO", true},
      {"wgs84", "WGS84", true},
      {"tokyo", "tokyo ", false},
      {"@", "`", false},                // 0x40 and 0x60 differ by the case bit, but are no letters
      {"\xC3\xA9", "\xC3\x89", false},  // é and É: beyond ASCII nothing is folded
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a);
    EXPECT_EQ(EqualsIgnoringAsciiCase(c.a, c.b), c.equal);
  }
}

TEST(Utf8ByteOrderMark, IsTakenOffTheStartOnly) {
  struct Case {
    std::string_view bytes, text;
    bool marked;
  };
  const Case cases[] = {
      {"\xEF\xBB\xBF{}", "{}", true},
      {"{}", "{}", false},
      {"\xEF\xBB\xBF", "", true},
      {"\xEF\xBB", "\xEF\xBB", false},                     // cut short: no mark
      {"a\xEF\xBB\xBF", "a\xEF\xBB\xBF", false},           // only at the start
      {"\xEF\xBB\xBF\xEF\xBB\xBF", "\xEF\xBB\xBF", true},  // one mark, the next is text
      {"\xFF\xFE"
       "a",
       "\xFF\xFE"
       "a",
       false},  // UTF-16's mark is no UTF-8 one
  };
  for (const Case& c : cases) {
    const Utf8Marked split = SplitUtf8ByteOrderMark(c.bytes);
    EXPECT_EQ(split.text, c.text);
    EXPECT_EQ(split.marked, c.marked);
  }
}

TEST(Decimal, ReadsWhatDocumentsWrite) {
  struct Case {
    std::string_view text;
    std::optional<double> whole;
    std::size_t leading_length;  // 0: no number starts there
  };
  const Case cases[] = {
      {"35.6586", 35.6586, 7},
      {"+139.7454", 139.7454, 9},  // a '+' as GPX and CSV files may write it
      {"-0.5", -0.5, 4},
      {"1e-3", 0.001, 4},
      {"139.7,35.6", std::nullopt, 5},  // KML's pair: the first number, then the comma
      {"12abc", std::nullopt, 2},
      {" 1", std::nullopt, 0},  // blanks are the caller's
      {"+", std::nullopt, 0},
      {"++1", std::nullopt, 0},
      {"", std::nullopt, 0},
      {"1,5", std::nullopt, 1},  // a decimal comma is no decimal point, whatever the locale
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseDecimal(c.text), c.whole);
    const std::optional<LeadingDecimal> leading = ParseLeadingDecimal(c.text);
    EXPECT_EQ(leading ? leading->length : 0, c.leading_length);
  }
}

}  // namespace
}  // namespace quorvane
