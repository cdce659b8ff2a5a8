// How quorvane-convert speaks to scripts and people: one line per failure naming the file, names
// that cannot play tricks on a terminal, point counts, the warning about points after a gap, and
// the standard streams as input and output.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/converter_process.h"
#include "cli/point_file_reading.h"
#include "support/mem_image_builder.h"
#include "support/temp_folder.h"

namespace quorvane::test_support {
namespace {

namespace fs = std::filesystem;

MemImageBuilder Entries(const std::vector<int>& present) {
  MemImageBuilder image;
  for (const int entry : present) image.Present(entry).Name(entry, "P" + std::to_string(entry));
  return image;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', from)) {
    lines.push_back(text.substr(from, end - from));
    from = end + 1;
  }
  if (from < text.size()) lines.push_back(text.substr(from));
  return lines;
}

std::string FileText(const fs::path& path) {
  const std::vector<unsigned char> bytes = ReadAllBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

class Conventions : public testing::Test {
 protected:
  TempFolder work_;
};

// Each failure is one line that starts with the program's name and names the file in
// shell-escape quoting; nothing of the run's restatement, no raw control character.
TEST_F(Conventions, EveryFailureIsOneLineNamingItsFile) {
  Entries({0}).WriteTo(work_ / "good.mem");
  WriteAllBytes(work_ / "short.mem", std::string(100, '\0'));
  WriteAllBytes(work_ / "tab\there.mem", std::string(100, '\0'));
  fs::create_directory(work_ / "out");
  // Another opener holds out/locked.pmf: the write of that one input fails.
  Entries({0}).WriteTo(work_ / "locked.mem");
  const int held = open((work_ / "out" / "locked.pmf").c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_GE(held, 0);
  ASSERT_EQ(flock(held, LOCK_EX), 0);

  const ProcessResult result =
      RunConverter({"-d", "out", "good.mem", "missing.mem", "a\nb.mem", "\x1B[2J.mem", "short.mem",
                    "tab\there.mem", "notes.txt", "locked.mem"},
                   work_.Path());
  close(held);

  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.out, "good.mem -> out/good.pmf (1 point)\n");
  EXPECT_EQ(
      Lines(result.err),
      (std::vector<std::string>{
          "quorvane-convert: missing.mem: file not found",
          "quorvane-convert: 'a'$'\\n''b.mem': file not found",
          "quorvane-convert: ''$'\\033''[2J.mem': file not found",
          "quorvane-convert: short.mem is not a recognised file",
          "quorvane-convert: 'tab'$'\\t''here.mem' is not a recognised file",
          "quorvane-convert: notes.txt: not a memory-point file name; the input must end "
          "in .mem",
          "quorvane-convert: out/locked.pmf: sharing violation (another program holds the file)",
      }))
      << result.err;
}

TEST_F(Conventions, AMissingOutputFolderIsNamedAndNothingIsConverted) {
  Entries({0}).WriteTo(work_ / "a.mem");
  WriteAllBytes(work_ / "plain", "");
  const struct {
    std::string folder, line;
  } cases[] = {
      {"nowhere",
       "quorvane-convert: nowhere: the output folder does not exist; nothing was "
       "converted\n"},
      {"plain",
       "quorvane-convert: plain: the output folder is no folder; nothing was "
       "converted\n"},
  };
  for (const auto& c : cases) {
    const ProcessResult result = RunConverter({"-d", c.folder, "a.mem"}, work_.Path());
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, c.line);
  }
  EXPECT_EQ(work_.Listing(), (std::vector<std::string>{"a.mem", "plain"}));
}

// The count is that of the points written; those after the first blank entry are not, and are
// warned about on standard error, with the conversion still a success.
TEST_F(Conventions, SuccessLinesCountThePointsAndGapsAreWarnedAbout) {
  const struct {
    std::string name;
    std::vector<int> present;
    std::string out, err;
  } cases[] = {
      {"none.mem", {}, "none.mem -> none.pmf (0 points)\n", ""},
      {"one.mem", {0}, "one.mem -> one.pmf (1 point)\n", ""},
      {"two.mem", {0, 1}, "two.mem -> two.pmf (2 points)\n", ""},
      {"gap1.mem",
       {0, 2},
       "gap1.mem -> gap1.pmf (1 point)\n",
       "quorvane-convert: gap1.mem: warning: 1 point after the first blank entry was not "
       "converted\n"},
      {"gap3.mem",
       {0, 1, 3, 50, 99},
       "gap3.mem -> gap3.pmf (2 points)\n",
       "quorvane-convert: gap3.mem: warning: 3 points after the first blank entry were not "
       "converted\n"},
      {"first blank.mem",
       {1},
       "'first blank.mem' -> 'first blank.pmf' (0 points)\n",
       "quorvane-convert: 'first blank.mem': warning: 1 point after the first blank entry was "
       "not converted\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Entries(c.present).WriteTo(work_ / c.name);
    const ProcessResult result = RunConverter({c.name}, work_.Path());
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
    const ProcessResult quiet = RunConverter({"-q", c.name}, work_.Path());
    EXPECT_EQ(quiet.exit_status, 0);
    EXPECT_EQ(quiet.out, "");
    EXPECT_EQ(quiet.err, c.err) << "--quiet silences success, not warnings";
  }
}

// The point file on standard output is byte for byte the file a conversion writes. Both carry
// the time of the conversion, so a pair made across a second's boundary is made again.
TEST_F(Conventions, StandardInputAndOutputCarryTheSameBytesAsFiles) {
  Entries({0, 1, 2}).WriteTo(work_ / "a.mem");
  const struct {
    std::vector<std::string> arguments;
    bool from_standard_input;
  } cases[] = {
      {{"-"}, true},
      {{"-", "-o", "-"}, true},
      {{"-o", "-", "a.mem"}, false},
      {{"-q", "-o", "-", "a.mem"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.front() + " " + c.arguments.back());
    bool same = false;
    for (int attempt = 0; attempt < 3 && !same; ++attempt) {
      const ProcessResult streamed =
          RunConverter(c.arguments, work_.Path(), ErrorStream::File, {},
                       c.from_standard_input ? work_ / "a.mem" : fs::path("/dev/null"));
      ASSERT_EQ(streamed.exit_status, 0) << streamed.err;
      EXPECT_EQ(streamed.err, "");
      const ProcessResult converted = RunConverter({"-q", "a.mem"}, work_.Path());
      ASSERT_EQ(converted.exit_status, 0);
      same = streamed.out == FileText(work_ / "a.pmf");
    }
    EXPECT_TRUE(same);
  }
  EXPECT_EQ(work_.Listing(), (std::vector<std::string>{"a.mem", "a.pmf"}));

  WriteAllBytes(work_ / "a.pmf", "");
  const ProcessResult named = RunConverter({"-", "-o", "from-input.pmf"}, work_.Path(),
                                           ErrorStream::File, {}, work_ / "a.mem");
  EXPECT_EQ(named.exit_status, 0);
  EXPECT_EQ(named.out, "standard input -> from-input.pmf (3 points)\n");
  EXPECT_EQ(PointGroups(work_ / "from-input.pmf").size(), 3u);
}

TEST_F(Conventions, StandardInputThatIsNoMemoryPointFileIsRefused) {
  WriteAllBytes(work_ / "long.bin", std::string(20'000, 'x'));
  for (const char* input : {"/dev/null", "long.bin"}) {
    const ProcessResult result =
        RunConverter({"-"}, work_.Path(), ErrorStream::File, {}, work_ / input);
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "quorvane-convert: standard input is not a recognised file\n");
  }
}

// Standard input is a memory-point file unless --input-format names its type; a document there is
// read whole, however long, and can be one of the inputs of a merge.
TEST_F(Conventions, StandardInputOfAnotherTypeIsNamedByInputFormat) {
  std::string gpx = "<gpx>";
  for (int k = 1; k <= 250; ++k) {
    gpx += "<wpt lat=\"35.1\" lon=\"139.1\"><name>w" + std::to_string(k) + "</name></wpt>\n";
  }
  WriteAllBytes(work_ / "trip.gpx", gpx + "</gpx>");
  Entries({0}).WriteTo(work_ / "a.mem");
  struct Case {
    std::vector<std::string> arguments;
    int exit_status;
    std::string out;
    std::vector<std::pair<std::string, std::size_t>> files;  // name, points
  };
  const std::vector<Case> cases = {
      {{"--input-format", "GPX", "-o", "t.pmf", "-"},
       0,
       "standard input -> t.pmf .. t-2.pmf (250 points in 2 files)\n",
       {{"t.pmf", 200}, {"t-2.pmf", 50}}},
      {{"--merge", "--input-format", "gpx", "-o", "m.pmf", "a.mem", "-"},
       0,
       "2 inputs -> m.pmf .. m-2.pmf (251 points in 2 files)\n",
       {{"m.pmf", 200}, {"m-2.pmf", 51}}},
      // As a memory-point file it is refused; as one point file it cannot go to standard output.
      {{"-o", "x.pmf", "-"}, 1, "", {}},
      {{"--input-format", "gpx", "-"}, 1, "", {}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.arguments.back());
    const ProcessResult result =
        RunConverter(test.arguments, work_.Path(), ErrorStream::File, {}, work_ / "trip.gpx");
    EXPECT_EQ(result.exit_status, test.exit_status) << result.err;
    EXPECT_EQ(result.out, test.out);
    for (const auto& [name, points] : test.files) {
      EXPECT_EQ(PointGroups(work_ / name).size(), points) << name;
    }
  }
  EXPECT_FALSE(fs::exists(work_ / "x.pmf"));
}

TEST_F(Conventions, DumpReadsStandardInput) {
  Entries({0}).WriteTo(work_ / "a.mem");
  const ProcessResult result = RunConverter({"--dump", "--format", "csv", "-o", "-", "-"},
                                            work_.Path(), ErrorStream::File, {}, work_ / "a.mem");
  EXPECT_EQ(result.exit_status, 0) << result.err;
  EXPECT_NE(result.out.find("\r\nstandard input,0,P0,"), std::string::npos) << result.out;
}

TEST_F(Conventions, SuccessLinesAndTheProgressLineQuoteControlCharacters) {
  Entries({0}).WriteTo(work_ / "a\nb.mem");
  Entries({0}).WriteTo(work_ / "c\x1B.mem");
  const ProcessResult result =
      RunConverter({"a\nb.mem", "c\x1B.mem"}, work_.Path(), ErrorStream::Terminal);
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.out,
            "'a'$'\\n''b.mem' -> 'a'$'\\n''b.pmf' (1 point)\n"
            "'c'$'\\033''.mem' -> 'c'$'\\033''.pmf' (1 point)\n");
  EXPECT_NE(result.err.find("[1/2] 'a'$'\\n''b.mem'"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("[2/2] 'c'$'\\033''.mem'"), std::string::npos) << result.err;
  EXPECT_EQ(result.err.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace quorvane::test_support
