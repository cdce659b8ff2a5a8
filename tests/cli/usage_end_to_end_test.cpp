// The parts of the command line that are answered without converting: usage errors, --help,
// --version and --list-sounds.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/converter_process.h"
#include "support/case_label.h"
#include "support/mem_image_builder.h"
#include "support/temp_folder.h"

namespace quorvane::test_support {
namespace {

// std::getline drops each '\n' and yields no empty last line after a final newline, so "a\nb\n"
// gives two lines. A '\r' before the newline stays, which is why the csv lines below end in '\r'.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

struct UsageCase {
  std::vector<std::string> arguments;
  std::string reason;  // a part of the first line
};

// Labels a parameter by its arguments, for gtest's test names and failure output.
void PrintTo(const UsageCase& c, std::ostream* out) {
  *out << CaseLabel(c.arguments);
}

class UsageError : public testing::TestWithParam<UsageCase> {};

TEST_P(UsageError, ExitsWithTwoAOneLineReasonAndAHintWritingNothing) {
  TempFolder work;
  // Two real inputs exist so that cases with several inputs reach the argument checks rather than
  // failing on a missing file. The final listing proves nothing was written beside them.
  MemImageBuilder image;
  image.Present(0).Name(0, "A");
  image.WriteTo(work / "a.mem");
  image.WriteTo(work / "b.mem");

  // The converter runs in the temp folder, and its exit status, standard output and standard error
  // come back together.
  const ProcessResult result = RunConverter(GetParam().arguments, work.Path());

  EXPECT_EQ(result.exit_status, 2);
  EXPECT_EQ(result.out, "");
  const std::vector<std::string> lines = Lines(result.err);
  // ASSERT stops the test if the count differs, so lines[0] and lines[1] below are never read out
  // of range.
  ASSERT_EQ(lines.size(), 2u) << result.err;
  EXPECT_TRUE(lines[0].starts_with("quorvane-convert: ")) << lines[0];
  // The reason needs only to appear somewhere in the first line, so a short reason such as "icon"
  // accepts any wording that contains it.
  EXPECT_NE(lines[0].find(GetParam().reason), std::string::npos) << lines[0];
  EXPECT_EQ(lines[1], "Try 'quorvane-convert --help' for more information.");
  EXPECT_EQ(work.Listing(), (std::vector<std::string>{"a.mem", "b.mem"}));
}

// "032" is read as decimal 32 and fails the range, not as an octal number. "0064" as a sound is a
// four-digit code that names no row, so it is unknown rather than row 64.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, UsageError,
    testing::Values(UsageCase{{"--bogus", "a.mem"}, "--bogus"}, UsageCase{{}, "no input file"},
                    UsageCase{{"-q"}, "no input file"},
                    UsageCase{{"-i", "0", "a.mem"}, "icon number must be 1 to 31, not 0"},
                    UsageCase{{"-i", "32", "a.mem"}, "icon number must be 1 to 31, not 32"},
                    UsageCase{{"-i", "-1", "a.mem"}, "icon"},
                    UsageCase{{"-i", "five", "a.mem"}, "five"},
                    // Numbers are decimal: no base prefixes, no exponent.
                    UsageCase{{"-i", "0x10", "a.mem"}, "in decimal digits, not '0x10'"},
                    UsageCase{{"-i", "0b1", "a.mem"}, "in decimal digits, not '0b1'"},
                    UsageCase{{"-i", "1e1", "a.mem"}, "in decimal digits, not '1e1'"},
                    UsageCase{{"-i", "032", "a.mem"}, "icon number must be 1 to 31, not 32"},
                    UsageCase{{"-s", "65", "a.mem"}, "unknown sound '65'"},
                    UsageCase{{"-s", "0064", "a.mem"}, "unknown sound '0064'"},
                    UsageCase{{"-s", "鳴き声", "a.mem"}, "unknown sound '鳴き声'"},
                    UsageCase{{"-s", "", "a.mem"}, "unknown sound ''"},
                    UsageCase{{"-s", "ベル", "a.mem"}, "did you mean ベル音 or シートベルト注意?"},
                    UsageCase{{"-s", "a\x1B[2Jb", "a.mem"}, "unknown sound 'a'$'\\033''[2Jb'"},
                    UsageCase{{"--list-sounds", "--format", "gpx"}, "text, csv or json, not 'gpx'"},
                    UsageCase{{"-", "a.mem"}, "standard input ('-') can only be the one input"},
                    UsageCase{{"-", "-"}, "standard input ('-') can only be the one input"},
                    UsageCase{{"-d", ".", "-"}, "no name to write under --output-dir"},
                    UsageCase{{"-o", "x.pmf", "a.mem", "b.mem"}, "single input"},
                    UsageCase{{"-o", "x.pmf", "-d", "out", "a.mem"}, "--output"},
                    UsageCase{{"-d", "", "a.mem"}, "--output-dir needs a folder"},
                    UsageCase{{"--dump", "-d", "out", "a.mem"}, "--output-dir"},
                    UsageCase{{"-o", "", "a.mem"}, "--output needs a file name"},
                    UsageCase{{"--dump", "--datum", "jgd2000", "a.mem"}, "--datum: jgd2000"},
                    UsageCase{{"--dump", "--datum", "4612", "a.mem"}, "--datum: 4612"},
                    UsageCase{{"--dump", "--format", "xml", "a.mem"}, "xml"},
                    UsageCase{{"--merge", "a.mem", "b.mem"}, "name it with --output"},
                    UsageCase{{"--merge", "-d", "out", "a.mem"}, "name it with --output"},
                    UsageCase{{"--merge", "--dump", "-o", "x.pmf", "a.mem"}, "--dump writes none"},
                    UsageCase{{"--merge", "-o", "x.pmf", "-", "a.mem", "-"}, "only once"},
                    UsageCase{{"--input-format", "gpx", "a.mem"}, "type of standard input"},
                    UsageCase{{"--input-format", "xml", "-"}, "--input-format: xml"},
                    UsageCase{{"--dump", "--prune", "a.mem"}, "--dump writes none"}));

// Both spellings of the flag must print every listed option name to standard output, with nothing
// on standard error and status 0.
TEST(CommandLineAnswers, HelpListsTheOptions) {
  TempFolder work;
  for (const char* flag : {"-h", "--help"}) {
    const ProcessResult result = RunConverter({flag}, work.Path());
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.err, "");
    for (const char* option :
         {"--output", "--output-dir", "--icon", "--sound", "--list-sounds", "--dump", "--format",
          "geojson", "gpx", "kml", "--datum", "EPSG:4301", "--quiet", "--version", "Exit status"}) {
      EXPECT_NE(result.out.find(option), std::string::npos) << option;
    }
    // Where a dump's degrees come from, with the methods' accuracy.
    EXPECT_NE(result.out.find("TKY2JGD grid, which the program carries"), std::string::npos);
  }
}

TEST(CommandLineAnswers, Version) {
  TempFolder work;
  const ProcessResult result = RunConverter({"--version"}, work.Path());
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.out, "quorvane-convert 1.0.0.1\n");
}

TEST(CommandLineAnswers, ListSoundsPrintsTheSixtyFiveRowsInEachFormat) {
  TempFolder work;
  const struct {
    std::string format;
    std::size_t lines;
    std::vector<std::pair<std::size_t, std::string>> expected;  // line, text
  } cases[] = {
      {"text",
       65,
       {{0, " 0  FFFF  設定なし"}, {3, " 3  00DC  路面注意"}, {64, "64  00C4  マンボ"}}},
      {"csv", 66, {{0, "row,code,name\r"}, {1, "0,FFFF,設定なし\r"}, {32, "31,0004,ベル音\r"}}},
      {"json",
       67,
       {{0, "["},
        {1, "  {\"row\": 0, \"code\": \"FFFF\", \"name\": \"設定なし\"},"},
        {65, "  {\"row\": 64, \"code\": \"00C4\", \"name\": \"マンボ\"}"},
        {66, "]"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    // Text is the default format, so its case passes no --format.
    const std::vector<std::string> arguments =
        c.format == "text" ? std::vector<std::string>{"--list-sounds"}
                           : std::vector<std::string>{"--list-sounds", "--format", c.format};
    const ProcessResult result = RunConverter(arguments, work.Path());
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.err, "");
    const std::vector<std::string> lines = Lines(result.out);
    // ASSERT keeps the indexed lookups below within the lines actually read.
    ASSERT_EQ(lines.size(), c.lines);
    for (const auto& [line, text] : c.expected) EXPECT_EQ(lines[line], text);
  }
}

// A real JSON parser reads the listing back, checking the entry count and the three fields of row
// 31.
TEST(CommandLineAnswers, ListSoundsAsJsonReadsBack) {
  TempFolder work;
  const ProcessResult listed = RunConverter({"--list-sounds", "--format", "json"}, work.Path());
  // The listing is written into the work folder because the python command opens "sounds.json"
  // relative to its working folder.
  WriteAllBytes(work / "sounds.json", listed.out);
  const ProcessResult read =
      RunTool({"python3", "-c",
               "import json; s = json.load(open('sounds.json', encoding='utf-8'));"
               "print(len(s), s[31]['row'], s[31]['code'], s[31]['name'])"},
              work.Path());
  // A status of -1 is taken to mean python3 could not be started, and the test is skipped rather
  // than failed.
  if (read.exit_status == -1) GTEST_SKIP() << "python3 cannot be started here (under Wine)";
  EXPECT_EQ(read.exit_status, 0) << read.err;
  // print separates its arguments with single spaces and ends with a newline, which gives this
  // exact text.
  EXPECT_EQ(read.out, "65 31 0004 ベル音\n");
}

}  // namespace
}  // namespace quorvane::test_support
