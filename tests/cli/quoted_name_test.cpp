#include "cli/quoted_name.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvane {
namespace {

// The forms GNU ls --quoting-style=shell-escape gives, so that a name copied from a message can
// be pasted into a shell.
TEST(QuotedName, PrintsOnlyPrintableCharacters) {
  const struct {
    std::string name, shown;
  } cases[] = {
      {"routes/a.mem", "routes/a.mem"},
      {"東京ﾀﾜｰ①.mem", "東京ﾀﾜｰ①.mem"},
      {"", "''"},
      {"a b.mem", "'a b.mem'"},
      {"it's.mem", "'it'\\''s.mem'"},
      {"a\nb.mem", "'a'$'\\n''b.mem'"},
      {"\tx", "''$'\\t''x'"},
      {"x\r\n", "'x'$'\\r\\n'"},
      {"\x1B[31mred", "''$'\\033''[31mred'"},
      {"del\x7F", "'del'$'\\177'"},
      {"c1\xC2\x85", "'c1'$'\\302\\205'"},            // U+0085, a control in UTF-8
      {"sj\x93\x8C.mem", "'sj'$'\\223\\214''.mem'"},  // Shift-JIS bytes, no UTF-8
      {"cut\xE6\x9D", "'cut'$'\\346\\235'"},
      {"$HOME;*", "'$HOME;*'"},
#ifdef _WIN32
      {"back\\slash", "back\\slash"},  // the folder separator
#else
      {"back\\slash", "'back\\slash'"},
#endif
  };
  for (const auto& c : cases) EXPECT_EQ(QuotedName(c.name), c.shown) << c.shown;
}

TEST(QuotedArgument, IsAlwaysQuoted) {
  EXPECT_EQ(QuotedArgument("ベル"), "'ベル'");
  EXPECT_EQ(QuotedArgument(""), "''");
  EXPECT_EQ(QuotedArgument("a\nb"), "'a'$'\\n''b'");
}

}  // namespace
}  // namespace quorvane
