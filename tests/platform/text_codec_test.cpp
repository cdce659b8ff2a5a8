#include "platform/text_codec.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

TEST(TextCodec, RoundTripsJapaneseAndAscii) {
  const std::string readable = "C:\\表\\ソ\\東京タワー ﾄｳｷｮｳ.mem";
  const std::optional<std::string> cp932 = Utf8ToCp932(readable);
  ASSERT_TRUE(cp932);
  EXPECT_EQ(
      *cp932,
      "C:\\\x95\x5C\\\x83\x5C\\\x93\x8C\x8B\x9E\x83\x5E\x83\x8F\x81\x5B \xC4\xB3\xB7\xAE\xB3.mem");
  EXPECT_EQ(Cp932ToUtf8(*cp932), readable);
}

// Every ASCII character is itself in both encodings, the backslash, the tilde and the zero byte
// included, on every platform.
TEST(TextCodec, KeepsEveryAsciiCharacter) {
  std::string ascii;
  for (int c = 0; c < 0x80; ++c) ascii += static_cast<char>(c);
  EXPECT_EQ(Utf8ToCp932(ascii), ascii);
  EXPECT_EQ(Cp932ToUtf8(ascii), ascii);
}

TEST(TextCodec, RefusesWhatCannotBeConvertedInsteadOfGuessing) {
  EXPECT_FALSE(Utf8ToCp932("snow \xE2\x98\x83"));  // ☃ has no CP932 form
  EXPECT_FALSE(Utf8ToCp932("\xFF"));               // not UTF-8
  EXPECT_FALSE(Cp932ToUtf8("AB\x93"));             // lone lead byte at the end
  EXPECT_EQ(Utf8ToCp932(""), std::string());
}

// The platform's Unicode data, on Linux and under Wine alike.
TEST(TextCodec, NfkcFormComposesAndTakesCompatibilityCharactersToTheirPlainForm) {
  const struct {
    std::string text;
    std::string nfkc;
  } cases[] = {
      {"か\u3099", "が"}, {"ｶ\u3099", "ガ"}, {"ﬁ", "fi"},    {"⑴", "(1)"},
      {"①", "1"},         {"ＡＢＣ", "ABC"}, {"abc", "abc"}, {"", ""},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.text);
    EXPECT_EQ(NfkcForm(test.text), test.nfkc);
  }
}

}  // namespace
}  // namespace quorvane
