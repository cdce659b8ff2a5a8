#include "platform/native_path.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "support/cp932_literal.h"

namespace quorvane {
namespace {

using test_support::Sjis;

#ifndef _WIN32

// On Linux a name is bytes: it goes to the file system unchanged, and a text field gets it back
// exactly when it is UTF-8.
TEST(LinuxNativePath, NamesAreTheBytesGiven) {
  EXPECT_EQ(NativePathFromUtf8("/data/\xe2\x88\x92"
                               "A.mem"),
            "/data/\xe2\x88\x92"
            "A.mem");
  EXPECT_EQ(Utf8FromNativePath("/data/東京.mem"), "/data/東京.mem");
  EXPECT_EQ(Utf8FromNativePath("\x95\x5c.mem"), std::nullopt);      // Shift-JIS 表
  EXPECT_EQ(Utf8FromNativePath("\xc0\xaf.mem"), std::nullopt);      // an overlong '/'
  EXPECT_EQ(Utf8FromNativePath("\xed\xa0\x80.mem"), std::nullopt);  // a surrogate
}

struct ShownCase {
  const char* why;
  std::string native;
  std::string shown;  // CP932
};

// Messages show a name in CP932: readable, and never failing.
TEST(LinuxNativePath, DisplayNameShowsEveryNameReadably) {
  const ShownCase cases[] = {
      {"plain Japanese", "/地点/東京タワー.mem", Sjis("/地点/東京タワー.mem")},
      {"second byte 0x5C", "表ソ.mem", "\x95\x5c\x83\x5c.mem"},
      {"U+2212 by its look-alike",
       "\xe2\x88\x92"
       "A.mem",
       Sjis("－A.mem")},
      {"U+301C by its look-alike", "\xe3\x80\x9c.mem", Sjis("～.mem")},
      {"decomposed が and パ composed", "\xe3\x81\x8b\xe3\x82\x99\xe3\x83\x8f\xe3\x82\x9a.mem",
       Sjis("がパ.mem")},
      {"decomposed ヴ composed", "\xe3\x82\xa6\xe3\x82\x99.mem", Sjis("ヴ.mem")},
      {"half-width カ and a voicing mark", "\xef\xbd\xb6\xe3\x82\x99.mem", Sjis("ガ.mem")},
      {"by the NFKC form", "\xef\xac\x81le.mem", "file.mem"},
      {"a line break on one line", "a\nb.mem", "a?b.mem"},
      {"a voicing mark that composes with nothing", "a\xe3\x82\x99.mem", "a?.mem"},
      {"emoji", "\xf0\x9f\x98\x80.mem", "?.mem"},
      {"Latin letter outside CP932", "caf\xc3\xa9.mem", "caf?.mem"},
      {"Shift-JIS name as it was written", "\x95\x5c\x8e\xa6.mem", "\x95\x5c\x8e\xa6.mem"},
      {"bytes that are neither", "a\xff\xe6\x9d\xb1.mem", Sjis("a?東.mem")},
      {"a lone lead byte at the end", "x\x95", "x?"},
  };
  for (const ShownCase& c : cases) {
    EXPECT_EQ(DisplayName(c.native), c.shown) << c.why;
  }
}

#endif

}  // namespace
}  // namespace quorvane
