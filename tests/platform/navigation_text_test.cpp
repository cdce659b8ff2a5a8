#include "platform/navigation_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/cp932_literal.h"

namespace quorvane {
namespace {

using test_support::Sjis;

// The one rule of every face: exact, look-alike, NFKC with the marks that follow, else '?'.
TEST(NavigationForm, TakesEachCharacterAsTheNavigationShowsIt) {
  struct Case {
    const char* why;
    std::string utf8;
    std::string cp932;
    std::vector<char32_t> unshown;
  };
  const Case cases[] = {
      {"exact", "東京タワー ﾄｳｷｮｳ", Sjis("東京タワー ﾄｳｷｮｳ"), {}},
      {"look-alikes",
       "\u2212\u301C\u2016\u2014\u00A2\u00A3\u00AC\u00A6",
       Sjis("－～∥―￠￡￢￤"),
       {}},
      {"decomposed kana", "か\u3099ハ\u309Aゝ\u3099", Sjis("がパゞ"), {}},
      {"half-width kana and a separate mark", "ｶ\u3099", Sjis("ガ"), {}},
      {"compatibility characters", "⑴ﬁ™", "(1)fiTM", {}},
      {"a mark that composes with nothing", "a\u3099", "a?", {0x3099}},
      {"composed, but CP932 has not the result", "う\u3099", Sjis("う?"), {0x3099}},
      {"no form at all", "caf\u00E9 😀", "caf? ?", {0xE9, 0x1F600}},
      {"controls break a line", "a\tb\r\n", "a?b??", {0x09, 0x0D, 0x0A}},
      {"DEL and a C1 control are controls too", "a\x7F\u0085", "a??", {0x7F, 0x85}},
      // A run of bytes that starts no character is one U+FFFD, as utf8.h decodes it.
      {"no UTF-8", "a\xFF\xE6\x9D.", "a??.", {0xFFFD, 0xFFFD}},
      {"empty", "", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const NavigationForm form = NavigationFormOf(c.utf8, kWholeText);
    EXPECT_EQ(form.cp932, c.cp932);
    EXPECT_EQ(form.unshown, c.unshown);
    EXPECT_FALSE(form.Cut());
    EXPECT_EQ(ShownInCp932(c.utf8), c.cp932);
  }
}

// The cut is a value beside the whole text: what the navigation shows ends on a character.
TEST(NavigationForm, ShowsUpToTheLimitNeverInsideACharacter) {
  struct Case {
    const char* why;
    std::string utf8;
    std::size_t limit;
    std::string shown;  // CP932
    bool cut;
  };
  const Case cases[] = {
      {"within", "abc", 3, "abc", false},
      {"one byte over", "abcd", 3, "abc", true},
      {"a double-byte character across the limit", "abあ", 3, "ab", true},
      {"a double-byte character up to the limit", "aあ", 3, Sjis("aあ"), false},
      {"half-width kana are one byte each", "ｱｲｳｴ", 3, Sjis("ｱｲｳ"), true},
      {"a replacement counts as it is written", "😀😀", 1, "?", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const NavigationForm form = NavigationFormOf(c.utf8, c.limit);
    EXPECT_EQ(form.Shown(), c.shown);
    EXPECT_EQ(form.Cut(), c.cut);
    EXPECT_EQ(form.cp932, NavigationFormOf(c.utf8, kWholeText).cp932);
  }
  // A character beyond the cut was still replaced: it is named all the same.
  EXPECT_EQ(NavigationFormOf("abc😀", 2).unshown, std::vector<char32_t>{0x1F600});
  // A text that is CP932 already is only cut.
  const NavigationForm cp932 = NavigationFormOfCp932(Sjis("東京タワー"), 5);
  EXPECT_EQ(cp932.Shown(), Sjis("東京"));
  EXPECT_EQ(cp932.cp932, Sjis("東京タワー"));
  EXPECT_TRUE(cp932.unshown.empty());
}

}  // namespace
}  // namespace quorvane
