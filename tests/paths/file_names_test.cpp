/*
 * Tests the path helpers under both PathStyle rule sets. SplitPath breaks a byte string into
 * drive, folder, base name and extension, and JoinPath puts those four back together, adding a
 * separator, colon or dot only where one is missing. ExtensionMatches compares the final
 * component's extension with ASCII-only case folding, and DeriveOutputPath swaps the extension and
 * reports the input's folder. Windows cases are written readably and passed through Sjis, so
 * characters whose second byte is 0x5C check that the Windows rules step over whole characters.
 * Posix cases are raw bytes. Split and join are also checked as inverses of each other.
 */
#include "conversion/file_names.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "paths/path_rules.h"
#include "support/cp932_literal.h"

namespace quorvane {
namespace {

using test_support::Sjis;

// The Windows rules are tested on every platform; the Posix rules follow them.
constexpr PathStyle kWindows = PathStyle::Windows;
constexpr PathStyle kPosix = PathStyle::Posix;

// Paths below are written readably and converted to CP932. 表 is 95 5C and ソ is 83 5C: their
// second byte is a backslash and must never split a path.
TEST(Cp932Literals, SecondBytesAreBackslashes) {
  // These two checks pin the conversion that every Windows case relies on; if Sjis gave other
  // bytes, the cases built around a 0x5C second byte would no longer test that trap.
  EXPECT_EQ(Sjis("表"), "\x95\x5c");
  EXPECT_EQ(Sjis("ソ"), "\x83\x5c");
}

// One expected split. In each case listed here the four parts, joined in order, spell the path
// exactly.
struct SplitCase {
  std::string_view path;
  std::string_view drive, folder, base_name, extension;
};

TEST(WindowsSplitPath, FindsTheFourParts) {
  // The extension starts at the last dot of the final component, so "x.y.z" keeps "x.y" as its
  // base and a dot in "my.dir" counts for nothing. A name that begins with a dot is all extension,
  // and a trailing dot is kept as the extension ".". Only "C:" with its colon is a drive, so a
  // lone "C" is a base name. Both slashes end a folder, and a UNC prefix has no drive and goes
  // wholly into the folder.
  const SplitCase cases[] = {
      {"C:\\data\\points.mem", "C:", "\\data\\", "points", ".mem"},
      {"\\\\server\\share\\points.mem", "", "\\\\server\\share\\", "points", ".mem"},
      {"C:/data/x.y.z", "C:", "/data/", "x.y", ".z"},
      {"C:\\a/b\\c.d", "C:", "\\a/b\\", "c", ".d"},
      {"C:\\my.dir\\points", "C:", "\\my.dir\\", "points", ""},
      {"C:\\data\\points.", "C:", "\\data\\", "points", "."},
      {"C:points.mem", "C:", "", "points", ".mem"},
      {"C:", "C:", "", "", ""},
      {"C", "", "", "C", ""},
      {".profile", "", "", "", ".profile"},
      {"data\\", "", "data\\", "", ""},
      {"", "", "", "", ""},
      {"C:\\表\\ソ.mem", "C:", "\\表\\", "ソ", ".mem"},
      {"C:\\data\\表", "C:", "\\data\\", "表", ""},
      {"C:\\ソ.dir\\表ソ", "C:", "\\ソ.dir\\", "表ソ", ""},
      {"route.表", "", "", "route", ".表"},
      {"表\\ソ\\", "", "表\\ソ\\", "", ""},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.path);
    const PathParts parts = SplitPath(Sjis(c.path), kWindows);
    EXPECT_EQ(parts.drive, Sjis(c.drive));
    EXPECT_EQ(parts.folder, Sjis(c.folder));
    EXPECT_EQ(parts.base_name, Sjis(c.base_name));
    EXPECT_EQ(parts.extension, Sjis(c.extension));
  }
}

// A lead byte with no second byte after it stays in the base name: it is neither dropped nor taken
// as a separator.
TEST(WindowsSplitPath, LeadByteAtTheEndIsPartOfTheName) {
  const PathParts parts = SplitPath("C:\\data\\abc\x95", kWindows);
  EXPECT_EQ(parts.folder, "\\data\\");
  EXPECT_EQ(parts.base_name, "abc\x95");
  EXPECT_EQ(parts.extension, "");
}

// The path is 905 bytes (2 + 302 + 300 + 301), so any part cut at a fixed length would show here.
TEST(WindowsSplitPath, KeepsLongPartsWhole) {
  const std::string folder = "\\" + std::string(300, 'f') + "\\";
  const std::string base(300, 'b');
  const std::string extension = "." + std::string(300, 'e');
  const PathParts parts = SplitPath("C:" + folder + base + extension, kWindows);
  EXPECT_EQ(parts.folder, folder);
  EXPECT_EQ(parts.base_name, base);
  EXPECT_EQ(parts.extension, extension);
}

struct JoinCase {
  std::string_view drive, folder, base_name, extension;
  std::string_view path;
};

// A folder without a trailing separator gets a backslash, while one that already ends in '/' keeps
// it. A drive without its colon gets one, an extension without its dot gets one, and an empty
// extension adds no dot. An empty folder adds nothing, and the folder "\ソ" gets its separator even
// when no name follows.
TEST(WindowsJoinPath, AddsOnlyMissingSeparators) {
  const JoinCase cases[] = {
      {"C:", "\\data\\", "points", ".pmf", "C:\\data\\points.pmf"},
      {"C:", "\\data", "points", "pmf", "C:\\data\\points.pmf"},
      {"C:", "/data/", "points", "pmf", "C:/data/points.pmf"},
      {"C", "\\data\\", "points", "pmf", "C:\\data\\points.pmf"},
      {"", "data/", "p", "", "data/p"},
      {"", "", "p", ".pmf", "p.pmf"},
      {"C:", "", "", "", "C:"},
      {"", "", "", "", ""},
      // A folder ending in 表 or ソ does not end in a separator.
      {"C:", "\\表", "p", "pmf", "C:\\表\\p.pmf"},
      {"C:", "\\ソ", "", "", "C:\\ソ\\"},
      {"C:", "\\表\\", "p", "pmf", "C:\\表\\p.pmf"},
  };
  for (const JoinCase& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(
        JoinPath(Sjis(c.drive), Sjis(c.folder), Sjis(c.base_name), Sjis(c.extension), kWindows),
        Sjis(c.path));
  }
}

// Joining the parts of a split must give back the same bytes, for a UNC path and for paths with 表
// and ソ in both the folder and the name.
TEST(WindowsJoinPath, RebuildsWhatSplitPathTookApart) {
  const std::string_view paths[] = {"C:\\data\\points.mem", "\\\\server\\share\\p.mem", "a.b.c",
                                    "C:\\表\\ソ\\points.mem", "C:\\data\\ソ"};
  for (const std::string_view readable : paths) {
    SCOPED_TRACE(readable);
    const std::string path = Sjis(readable);
    const PathParts parts = SplitPath(path, kWindows);
    EXPECT_EQ(JoinPath(parts.drive, parts.folder, parts.base_name, parts.extension, kWindows),
              path);
  }
}

struct ExtensionCase {
  std::string_view path;
  std::string_view extension;
  bool matches;
};

// Only the whole extension of the final component matches. A trailing blank, a further extension,
// a longer or shorter one, or no dot all fail, and ".mem" in a folder name never counts. Folding
// applies to either argument, so ".mem" and ".MEM" behave alike.
TEST(WindowsExtensionMatches, LooksAtTheFinalComponentOnly) {
  const ExtensionCase cases[] = {
      {"route.mem", ".mem", true},
      {"route.MEM", ".mem", true},
      {"route.Mem", ".mem", true},
      {"route.mem", ".MEM", true},
      {"ROUTE.MEM", ".MEM", true},
      {"Route.Mem", ".MEM", true},
      {"C:\\data\\archive.2006.mem", ".mem", true},
      {"route.mem ", ".mem", false},
      {"route.mem.bak", ".mem", false},
      {"route.memo", ".mem", false},
      {"route.me", ".mem", false},
      {"route.", ".mem", false},
      {"route", ".mem", false},
      {"C:\\data.mem\\route", ".mem", false},
      {"C:/data.mem/route", ".mem", false},
      {"", ".mem", false},
      {".mem", ".mem", true},
      {"route.pmf", ".PMF", true},
      // Only a to z fold: full-width letters are other bytes.
      {"route.ｍｅｍ", ".MEM", false},
      {"C:\\表\\route.mem", ".MEM", true},
      {"C:\\ソ\\表.mem", ".MEM", true},
      {"C:\\表.mem\\ソ", ".MEM", false},
      {"route.ソ", ".ソ", true},
      {"C:\\data\\route.表", ".表", true},
  };
  for (const ExtensionCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.path) + " " + std::string(c.extension));
    EXPECT_EQ(ExtensionMatches(Sjis(c.path), Sjis(c.extension), kWindows), c.matches);
  }
}

// The expected input_folder includes the drive, e.g. "C:\data\", or just "C:" for "C:points.mem".
struct DeriveCase {
  std::string_view input;
  std::string_view output;
  std::string_view folder;
};

// An input without an extension, or with a bare trailing dot, simply ends in ".pmf". Only the last
// extension is replaced, so "points.mem.bak" becomes "points.mem.pmf". Under Windows rules a
// slash-only path still splits at '/', and ".MEM" is replaced whatever its case.
TEST(WindowsDeriveOutputPath, ReplacesTheExtensionAndKeepsTheFolder) {
  const DeriveCase cases[] = {
      {"C:\\data\\points.mem", "C:\\data\\points.pmf", "C:\\data\\"},
      {"C:\\data\\points", "C:\\data\\points.pmf", "C:\\data\\"},
      {"C:\\data\\points.", "C:\\data\\points.pmf", "C:\\data\\"},
      {"C:\\data\\archive.2006.mem", "C:\\data\\archive.2006.pmf", "C:\\data\\"},
      {"C:\\my.dir\\points", "C:\\my.dir\\points.pmf", "C:\\my.dir\\"},
      {"\\\\server\\share\\points.mem", "\\\\server\\share\\points.pmf", "\\\\server\\share\\"},
      {"a.mem", "a.pmf", ""},
      {"points.mem.bak", "points.mem.pmf", ""},
      {"C:points.mem", "C:points.pmf", "C:"},
      {"/home/user/points.MEM", "/home/user/points.pmf", "/home/user/"},
      {"C:\\data\\my points.mem", "C:\\data\\my points.pmf", "C:\\data\\"},
      {"C:\\表\\points.mem", "C:\\表\\points.pmf", "C:\\表\\"},
      {"C:\\data\\表.mem", "C:\\data\\表.pmf", "C:\\data\\"},
      {"C:\\ソ\\ソ.mem", "C:\\ソ\\ソ.pmf", "C:\\ソ\\"},
      {"C:\\表", "C:\\表.pmf", "C:\\"},
      {"ソ.dir\\表", "ソ.dir\\表.pmf", "ソ.dir\\"},
  };
  for (const DeriveCase& c : cases) {
    SCOPED_TRACE(c.input);
    // The new extension is given without its dot; DeriveOutputPath adds the dot.
    const DerivedOutput derived = DeriveOutputPath(Sjis(c.input), "pmf", kWindows);
    EXPECT_EQ(derived.output_path, Sjis(c.output));
    EXPECT_EQ(derived.input_folder, Sjis(c.folder));
  }
}

// Beyond 259 bytes the result is kept whole; the file layer refuses a name that is too long.
TEST(WindowsDeriveOutputPath, KeepsALongResultWhole) {
  // The folder is 254 bytes (3 + 250 + 1), so the 506-byte input becomes a 508-byte output with
  // nothing cut.
  const std::string folder = "C:\\" + std::string(250, 'f') + "\\";
  const std::string base(250, 'b');
  const DerivedOutput derived = DeriveOutputPath(folder + base + ".m", "pmf", kWindows);
  EXPECT_EQ(derived.output_path, folder + base + ".pmf");
  EXPECT_EQ(derived.input_folder, folder);
}

// On Linux a name is bytes: '/' alone separates folders, and a backslash, a colon or the 0x5C
// second byte of a Shift-JIS 表 is an ordinary byte of a name. No byte is taken with the one
// before it, so a UTF-8 name whose bytes would form CP932 pairs (ア is E3 82 A2, and 82 2F would be
// one character) keeps its '/'.
TEST(PosixSplitPath, SplitsAtSlashesOnly) {
  const SplitCase cases[] = {
      {"/data/points.mem", "", "/data/", "points", ".mem"},
      {"p\\q.mem", "", "", "p\\q", ".mem"},
      {"c:d.mem", "", "", "c:d", ".mem"},
      {"C:\\data\\x.mem", "", "", "C:\\data\\x", ".mem"},
      {"/my.dir/points", "", "/my.dir/", "points", ""},
      {"a/b\\c.d/e", "", "a/b\\c.d/", "e", ""},
      {"/data/points.", "", "/data/", "points", "."},
      {".profile", "", "", "", ".profile"},
      {"//server/x.mem", "", "//server/", "x", ".mem"},
      {"data/", "", "data/", "", ""},
      {"", "", "", "", ""},
      {"\xe3\x82\xa2\x82/x.mem", "", "\xe3\x82\xa2\x82/", "x", ".mem"},
      {"/\x95\x5c/\x83\x5c.mem", "", "/\x95\x5c/", "\x83\x5c", ".mem"},
      {"/d/\x82.mem", "", "/d/", "\x82", ".mem"},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.path));
    const PathParts parts = SplitPath(c.path, kPosix);
    EXPECT_EQ(parts.drive, c.drive);
    EXPECT_EQ(parts.folder, c.folder);
    EXPECT_EQ(parts.base_name, c.base_name);
    EXPECT_EQ(parts.extension, c.extension);
    // Every split here must also join back to its exact input, so the Posix round trip is checked
    // on all of these cases.
    EXPECT_EQ(JoinPath(parts.drive, parts.folder, parts.base_name, parts.extension, kPosix),
              c.path);
  }
}

// Under Posix rules the drive is dropped (the "C:" case). A folder ending in a backslash, or in
// the 0x5C byte of 表, does not end in a separator, so a '/' is added after it.
TEST(PosixJoinPath, AddsASlashOnlyWhereMissing) {
  const JoinCase cases[] = {
      {"", "/data/", "points", ".pmf", "/data/points.pmf"},
      {"", "/data", "points", "pmf", "/data/points.pmf"},
      {"", "out\\", "q", ".pmf", "out\\/q.pmf"},
      {"", "/\x95\x5c", "p", "pmf", "/\x95\x5c/p.pmf"},
      {"C:", "", "p", "pmf", "p.pmf"},  // no drive
      {"", "", "", "", ""},
  };
  for (const JoinCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.path));
    EXPECT_EQ(JoinPath(c.drive, c.folder, c.base_name, c.extension, kPosix), c.path);
  }
}

// The extension rule is the same as on Windows, but the final component is found at '/' only.
TEST(PosixExtensionMatches, FoldsAsciiLettersOfBytes) {
  const ExtensionCase cases[] = {
      {"route.MEM", ".mem", true},
      {"/data.mem/route", ".mem", false},
      {"data.mem\\route", ".mem", false},  // one name: its extension is ".mem\\route"
      {"x\\route.mem", ".MEM", true},
      {"\xe3\x83\xa1.Mem", ".MEM", true},  // a UTF-8 name: no byte swallows the dot
      {"\x82.mem", ".MEM", true},          // a lead byte of CP932 is just a byte
      {"route.mem.bak", ".mem", false},
  };
  for (const ExtensionCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.path));
    EXPECT_EQ(ExtensionMatches(c.path, c.extension, kPosix), c.matches);
  }
}

// Backslashes, colons, Shift-JIS and UTF-8 bytes all pass through unchanged; only the extension is
// swapped.
TEST(PosixDeriveOutputPath, KeepsEveryByteOfTheFolderAndName) {
  const DeriveCase cases[] = {
      {"/home/user/points.MEM", "/home/user/points.pmf", "/home/user/"},
      {"p\\q.mem", "p\\q.pmf", ""},
      {"c:d.mem", "c:d.pmf", ""},
      {"routes/\x95\x5c.mem", "routes/\x95\x5c.pmf", "routes/"},
      {"\xe2\x88\x92"
       "A.mem",
       "\xe2\x88\x92"
       "A.pmf",
       ""},
      {"/my.dir/points", "/my.dir/points.pmf", "/my.dir/"},
  };
  for (const DeriveCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.input));
    const DerivedOutput derived = DeriveOutputPath(c.input, "pmf", kPosix);
    EXPECT_EQ(derived.output_path, c.output);
    EXPECT_EQ(derived.input_folder, c.folder);
  }
}

// The rules that a build uses without being told: its platform's.
TEST(NativePathStyle, IsThePlatformsOwn) {
#ifdef _WIN32
  EXPECT_EQ(kNativePathStyle, PathStyle::Windows);
#else
  EXPECT_EQ(kNativePathStyle, PathStyle::Posix);
  // Called without a style, DeriveOutputPath uses kNativePathStyle, so on Posix the backslash
  // stays inside the base name.
  EXPECT_EQ(DeriveOutputPath("p\\q.mem", "pmf").output_path, "p\\q.pmf");
#endif
}

}  // namespace
}  // namespace quorvane
