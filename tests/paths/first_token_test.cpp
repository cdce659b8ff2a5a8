/*
 * Tests FirstToken, which skips leading tabs, LFs, commas and double quotes and returns the run up
 * to the next one of them. The blank is no delimiter, so a path keeps its spaces with or without
 * quotes, while a comma ends a token even inside a path. The wide overload must cut the same way.
 */
#include "conversion/first_token.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

#include "support/cp932_literal.h"

namespace quorvane {
namespace {

using test_support::Sjis;

struct TokenCase {
  std::string_view text;  // readable; converted to CP932
  std::string_view token;
};

TEST(FirstToken, TakesTheFirstRunBetweenDelimiters) {
  // When nothing but delimiters is present, or the text is empty, the token is empty.
  const TokenCase cases[] = {
      {"\"C:\\data\\my points.mem\"", "C:\\data\\my points.mem"},
      {"C:\\data\\my points.mem", "C:\\data\\my points.mem"},
      {"\"C:\\data\\in.mem\" \"C:\\out\\out.pmf\"", "C:\\data\\in.mem"},
      {"a.mem,b.pmf", "a.mem"},
      {"C:\\a,b\\points.mem", "C:\\a"},
      {"\t\n,\"x.mem\"\n", "x.mem"},
      {"x.mem\ty.mem", "x.mem"},
      // Blanks and CRs belong to the token.
      {" a.mem", " a.mem"},
      {"a.mem\r\n", "a.mem\r"},
      {"\"C:\\表\\ソ.mem\"", "C:\\表\\ソ.mem"},
      {"\",\t\n\"", ""},
      {",", ""},
      {"", ""},
  };
  for (const TokenCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    EXPECT_EQ(FirstToken(Sjis(c.text)), Sjis(c.token));
  }
}

// The wide cut gives the same token, and a later word needs no CP932 form (U+2212 has none).
TEST(FirstToken, CutsWideTextAsItCutsCp932) {
  // The first case stops at the opening quote of the second word, so the token keeps its trailing
  // blank.
  const std::pair<std::wstring_view, std::wstring_view> cases[] = {
      {L"C:\\a.mem \"C:\\ルート\u2212１.pmf\"", L"C:\\a.mem "},
      {L"\"C:\\表\\my points.mem\",\u2212", L"C:\\表\\my points.mem"},
      {L"\t\n,\"x.mem\"\n", L"x.mem"},
      {L"a.mem\r\n", L"a.mem\r"},
      {L"\",\t\n\"", L""},
      {L"", L""},
  };
  for (const auto& [text, token] : cases) EXPECT_EQ(FirstToken(text), token);
}

// The path is 407 bytes, so a cut at any fixed length would show.
TEST(FirstToken, KeepsLongTextWhole) {
  const std::string path = "C:\\" + std::string(400, 'p') + ".mem";
  EXPECT_EQ(FirstToken("\"" + path + "\""), path);
}

}  // namespace
}  // namespace quorvane
