// Runs the built quorvane-convert on memory-point files made here and checks what a user sees:
// the files written, the lines on both streams and the exit status.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/converter_process.h"
#include "cli/point_file_reading.h"
#include "support/case_label.h"
#include "support/mem_image_builder.h"
#include "support/temp_folder.h"

namespace quorvane::test_support {
namespace {

namespace fs = std::filesystem;

// These names stay as raw CP932 bytes from image to point file, so every check on them compares
// bytes with no re-encoding on the way.
constexpr std::string_view kTokyoCp932 = "\x93\x8C\x8B\x9E";  // 東京
constexpr std::string_view kTowerCp932 = "\xC0\xDC\xB0";      // ﾀﾜｰ (half-width)

// Entries 0 and 1 are both present, so a conversion reports 2 points; the second name joins both
// byte strings and is later compared whole against the name group of the second point.
MemImageBuilder TwoPoints() {
  MemImageBuilder image;
  image.Present(0).Name(0, "ABC").Longitude(0, {0x1E, 0xB5, 0x68, 0x80});
  image.Latitude(0, {0x07, 0xD6, 0x54, 0xFD}).Digits(0, {0x01, 0x23, 0x45, 0x67, 0x89});
  image.Present(1).Name(1, std::string(kTokyoCp932) + std::string(kTowerCp932));
  return image;
}

// A single present entry whose name is the only thing set, which lets a test tell from the written
// file which input ended up in it.
MemImageBuilder OnePoint(std::string_view cp932_name) {
  MemImageBuilder image;
  image.Present(0).Name(0, cp932_name);
  return image;
}

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// What -d puts between the folder and the name: the platform's separator.
#ifdef _WIN32
const std::string kJoin = "\\";
#else
const std::string kJoin = "/";
#endif

class ConvertEndToEnd : public testing::Test {
 protected:
  // Parent folders are made first so nested relative paths such as a file inside 表ソ can be
  // written; the result is whatever WriteTo returns for the full path under work_.
  fs::path Make(const fs::path& relative, const MemImageBuilder& image) {
    fs::create_directories((work_ / relative).parent_path());
    return image.WriteTo(work_ / relative);
  }

  // Every test passes this folder as the converter's working directory, so relative arguments and
  // relative names in its messages resolve inside it.
  TempFolder work_;
};

// One bad input does not stop the batch: the good ones are still converted, yet the run exits with
// 1 because at least one failed.
TEST_F(ConvertEndToEnd, ConvertsTheGoodInputsOfABatchAndReportsTheOthers) {
  Make("good.mem", TwoPoints());
  Make(u8"表ソ/東京.mem", OnePoint(kTokyoCp932));
  // The name ends in .mem but the bytes are all zero, so this input passes the name check and is
  // refused for its content.
  WriteAllBytes(work_ / "short.mem", std::string(10'803, '\0'));

  const ProcessResult result =
      RunConverter({"good.mem", "missing.mem", "表ソ/東京.mem", "short.mem"}, work_.Path());

  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.out,
            "good.mem -> good.pmf (2 points)\n表ソ/東京.mem -> 表ソ/東京.pmf (1 point)\n");
  // One line per failed input, naming it: the reader's reason, with the run's restatement
  // ("ERROR: ファイル … の読み込みに失敗しました") folded into it.
  EXPECT_EQ(result.err,
            "quorvane-convert: missing.mem: file not found\n"
            "quorvane-convert: short.mem is not a recognised file\n");
  EXPECT_FALSE(Contains(result.err, "OKボタン"));
  EXPECT_FALSE(Contains(result.err, "\r")) << "no progress line when stderr is a file";

  // The expected top-level listing has no file for either failed input; the converted file inside
  // 表ソ is checked on its own further down.
  EXPECT_EQ(work_.Listing(),
            (std::vector<std::string>{"good.mem", "good.pmf", "short.mem", "表ソ"}));
  EXPECT_FALSE(fs::exists(work_ / "missing.pmf"));
  EXPECT_FALSE(fs::exists(work_ / "short.pmf"));

  ASSERT_TRUE(StartsWithPointFileHeader(work_ / "good.pmf"));
  const auto good = PointGroups(work_ / "good.pmf");
  ASSERT_EQ(good.size(), 2u);
  // The group constants are used as one-based positions, hence the minus one when indexing the
  // vector of groups.
  EXPECT_EQ(good[0][kNameGroup - 1], "ABC");
  EXPECT_EQ(good[1][kNameGroup - 1], std::string(kTokyoCp932) + std::string(kTowerCp932));

  ASSERT_TRUE(StartsWithPointFileHeader(work_ / u8"表ソ" / u8"東京.pmf"));
  const auto tokyo = PointGroups(work_ / u8"表ソ" / u8"東京.pmf");
  ASSERT_EQ(tokyo.size(), 1u);
  EXPECT_EQ(tokyo[0][kNameGroup - 1], kTokyoCp932);
}

TEST_F(ConvertEndToEnd, EveryInputConvertedExitsWithZero) {
  Make("a.mem", TwoPoints());
  // The input extension is matched without regard to case, while the derived output still ends in
  // lower-case .pmf (b.MEM gives b.pmf).
  Make("b.MEM", OnePoint("B"));

  const ProcessResult result = RunConverter({"a.mem", "b.MEM"}, work_.Path());

  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.out, "a.mem -> a.pmf (2 points)\nb.MEM -> b.pmf (1 point)\n");
  EXPECT_EQ(result.err, "");
}

TEST_F(ConvertEndToEnd, QuietPrintsNothingOnSuccess) {
  Make("a.mem", TwoPoints());
  Make("b.mem", TwoPoints());

  const ProcessResult result = RunConverter({"-q", "a.mem", "b.mem"}, work_.Path());

  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "");
  EXPECT_TRUE(fs::exists(work_ / "a.pmf"));
  EXPECT_TRUE(fs::exists(work_ / "b.pmf"));
}

TEST_F(ConvertEndToEnd, WrongTypesAreNamedWithTheExpectedExtension) {
  Make("notes.txt", TwoPoints());
  Make("a.mem", TwoPoints());

  // The name check comes before the content: notes.txt holds a valid image yet is refused, and
  // a.mem in the same run is still converted.
  const ProcessResult input = RunConverter({"notes.txt", "a.mem"}, work_.Path());
  EXPECT_EQ(input.exit_status, 1);
  EXPECT_EQ(input.err,
            "quorvane-convert: notes.txt: not a memory-point file name; the input must end in "
            ".mem\n");
  EXPECT_EQ(input.out, "a.mem -> a.pmf (2 points)\n");
  EXPECT_FALSE(fs::exists(work_ / "notes.pmf"));

  // A bad -o name fails the whole run: nothing is printed on standard output and no file of that
  // name is made.
  const ProcessResult output = RunConverter({"-o", "out.txt", "a.mem"}, work_.Path());
  EXPECT_EQ(output.exit_status, 1);
  EXPECT_EQ(output.err,
            "quorvane-convert: out.txt: not a point-file name; the output must end in .pmf\n");
  EXPECT_EQ(output.out, "");
  EXPECT_FALSE(fs::exists(work_ / "out.txt"));
}

TEST_F(ConvertEndToEnd, OutputOptionNamesTheOutput) {
  Make("a.mem", TwoPoints());
  fs::create_directory(work_ / u8"出力");

  // The .pmf check accepts upper case too, and -o replaces the derived name, so no a.pmf appears
  // beside the input.
  const ProcessResult result = RunConverter({"--output", "出力/結果.PMF", "a.mem"}, work_.Path());

  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.out, "a.mem -> 出力/結果.PMF (2 points)\n");
  EXPECT_TRUE(StartsWithPointFileHeader(work_ / u8"出力" / u8"結果.PMF"));
  EXPECT_FALSE(fs::exists(work_ / "a.pmf"));
}

TEST_F(ConvertEndToEnd, OutputDirTakesTheDerivedNames) {
  Make("in/a.mem", TwoPoints());
  Make(u8"表ソ/東京.mem", OnePoint(kTokyoCp932));
  fs::create_directory(work_ / "out");

  // Both spellings must give the same files; only the text of the success line differs.
  for (const std::string folder : {"out", "out/"}) {
    const ProcessResult result =
        RunConverter({"-d", folder, "in/a.mem", "表ソ/東京.mem"}, work_.Path());
    EXPECT_EQ(result.exit_status, 0) << result.err;
    // For "out" the converter adds the platform separator, giving "out/" here or "out\\" on
    // Windows; "out/" already ends in one, so it is used as typed and the separator is not
    // doubled.
    const std::string joined = folder.ends_with('/') ? folder : folder + kJoin;
    EXPECT_EQ(result.out, "in/a.mem -> " + joined + "a.pmf (2 points)\n表ソ/東京.mem -> " + joined +
                              "東京.pmf (1 point)\n");
    EXPECT_TRUE(StartsWithPointFileHeader(work_ / "out" / "a.pmf"));
    EXPECT_TRUE(StartsWithPointFileHeader(work_ / "out" / u8"東京.pmf"));
  }
  EXPECT_FALSE(fs::exists(work_ / "in" / "a.pmf"));
}

// Both inputs derive out/p.pmf: the first one written is kept, the second is reported and counts
// as a failure, so the run exits with 1.
TEST_F(ConvertEndToEnd, ASecondInputForTheSameOutputDoesNotReplaceTheFirst) {
  Make("x/p.mem", OnePoint("FIRST"));
  Make("y/p.mem", OnePoint("SECOND"));
  fs::create_directory(work_ / "out");

  const ProcessResult result = RunConverter({"-d", "out", "x/p.mem", "y/p.mem"}, work_.Path());

  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.out, "x/p.mem -> out" + kJoin + "p.pmf (1 point)\n");
  EXPECT_TRUE(Contains(result.err, "quorvane-convert: y/p.mem: its output out" + kJoin + "p.pmf" +
                                       " was already written"))
      << result.err;
  const auto points = PointGroups(work_ / "out" / "p.pmf");
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0][kNameGroup - 1], "FIRST");
}

TEST_F(ConvertEndToEnd, TheSameOutputUnderAnotherSpellingIsStillTheSame) {
  Make("p.mem", OnePoint("FIRST"));
  Make("x/p.mem", OnePoint("SECOND"));

  // x/../p.mem names the same file as p.mem, so its output is the already written p.pmf; the
  // message spells that output the way the argument did.
  const ProcessResult result = RunConverter({"p.mem", "x/../p.mem"}, work_.Path());

  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.out, "p.mem -> p.pmf (1 point)\n");
  EXPECT_TRUE(Contains(result.err, "x/../p.mem: its output x/../p.pmf was already written"))
      << result.err;
}

#ifndef _WIN32
// An output folder is the file system's name as given, whatever its characters.
TEST_F(ConvertEndToEnd, AnOutputFolderOutsideCodePage932IsUsedAsItIs) {
  Make("a.mem", TwoPoints());
  fs::create_directory(work_ / u8"😀");

  // The folder name is passed to the file system byte for byte, and the success line shows it
  // unquoted.
  const ProcessResult result = RunConverter({"-d", "😀", "a.mem"}, work_.Path());

  EXPECT_EQ(result.exit_status, 0) << result.err;
  EXPECT_EQ(result.out, "a.mem -> 😀/a.pmf (2 points)\n");
  EXPECT_TRUE(StartsWithPointFileHeader(work_ / u8"😀" / u8"a.pmf"));
}
#else
// On Windows a name is CP932: one without an exact CP932 form (no look-alike either) is refused,
// naming it, before anything is opened or made; the other inputs are still converted.
TEST_F(ConvertEndToEnd, NamesOutsideCodePage932AreRefusedBeforeAnythingIsTouched) {
  Make("a.mem", TwoPoints());
  Make(u8"\u2212A.mem", TwoPoints());    // MINUS SIGN, whose look-alike is －
  Make(u8"\uFF0DA.mem", OnePoint("x"));  // －A.mem, which must stay untouched
  Make(u8"😀.mem", TwoPoints());

  // Both bad names are refused and a.mem is still converted; the look-alike file getting no output
  // shows that no substitute name was tried.
  const ProcessResult inputs = RunConverter({"\u2212A.mem", "😀.mem", "a.mem"}, work_.Path());
  EXPECT_EQ(inputs.exit_status, 1);
  EXPECT_EQ(inputs.out, "a.mem -> a.pmf (2 points)\n");
  EXPECT_EQ(inputs.err,
            "quorvane-convert: '\u2212A.mem': the name cannot be written in code page 932\n"
            "quorvane-convert: '😀.mem': the name cannot be written in code page 932\n");
  EXPECT_FALSE(fs::exists(work_ / u8"\uFF0DA.pmf"));

  fs::create_directory(work_ / u8"😀");
  const ProcessResult folder = RunConverter({"-d", "😀", "a.mem"}, work_.Path());
  // A folder that cannot be named ends the run with 2, unlike the per-input failures that give 1,
  // and nothing is made inside it.
  EXPECT_EQ(folder.exit_status, 2);
  EXPECT_TRUE(Contains(folder.err, "'😀': the name cannot be written in code page 932"))
      << folder.err;
  EXPECT_TRUE(fs::is_empty(work_ / u8"😀"));
}
#endif

TEST_F(ConvertEndToEnd, AnOutputThatCannotBeWrittenIsReported) {
  Make("a.mem", TwoPoints());

  // Nothing is converted; the missing folder is reported and is never created on the way.
  const ProcessResult result = RunConverter({"-o", "no-such-folder/a.pmf", "a.mem"}, work_.Path());

  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err, "");
  EXPECT_FALSE(fs::exists(work_ / "no-such-folder"));
}

// The options come before the input in the argument list; the other fields hold the exact text
// expected in the matching group of every point written.
struct ChoiceCase {
  std::vector<std::string> options;
  std::string icon;
  std::string voice_code;
  std::string voice_flag;
};

// gtest uses this to name each parameter in test output from its options alone.
void PrintTo(const ChoiceCase& c, std::ostream* out) {
  *out << CaseLabel(c.options);
}

class ConvertChoices : public ConvertEndToEnd, public testing::WithParamInterface<ChoiceCase> {};

TEST_P(ConvertChoices, EveryPointCarriesTheChosenIconAndSound) {
  Make("a.mem", TwoPoints());
  std::vector<std::string> arguments = GetParam().options;
  arguments.push_back("a.mem");

  const ProcessResult result = RunConverter(arguments, work_.Path());

  ASSERT_EQ(result.exit_status, 0) << result.err;
  const auto points = PointGroups(work_ / "a.pmf");
  ASSERT_EQ(points.size(), 2u);
  for (const auto& groups : points) {
    EXPECT_EQ(groups[kIconGroup - 1], GetParam().icon);
    EXPECT_EQ(groups[kVoiceCodeGroup - 1], GetParam().voice_code);
    EXPECT_EQ(groups[kVoiceFlagGroup - 1], GetParam().voice_flag);
  }
}

// No options gives icon 01 and sound FFFF with flag 00; any sound that resolves to something other
// than FFFF sets the flag to 01. "-s 31", "-s 0004" and "-s ベル音" all resolve to 0004, and "設定なし"
// resolves to the same values as no option. "-i 010" gives 10, so typed numbers are read as
// decimal and then written as two digits.
INSTANTIATE_TEST_SUITE_P(Options, ConvertChoices,
                         testing::Values(ChoiceCase{{}, "01", "FFFF", "00"},
                                         ChoiceCase{{"-i", "9"}, "09", "FFFF", "00"},
                                         // Typed numbers are decimal, leading zeros or not.
                                         ChoiceCase{{"-i", "010"}, "10", "FFFF", "00"},
                                         ChoiceCase{{"-i", "08"}, "08", "FFFF", "00"},
                                         ChoiceCase{{"-s", "010"}, "01", "00E8", "01"},
                                         ChoiceCase{{"--icon=31", "-s", "64"}, "31", "00C4", "01"},
                                         ChoiceCase{{"-s", "31"}, "01", "0004", "01"},
                                         ChoiceCase{{"-s", "0004"}, "01", "0004", "01"},
                                         ChoiceCase{{"--sound", "00dc"}, "01", "00DC", "01"},
                                         ChoiceCase{{"-s", "ベル音"}, "01", "0004", "01"},
                                         ChoiceCase{{"-s", "設定なし"}, "01", "FFFF", "00"}));

// The progress line needs all three: standard error on a terminal, more than one input, and no -q.
TEST_F(ConvertEndToEnd, ProgressLineOnlyOnATerminal) {
#ifdef _WIN32
  GTEST_SKIP() << "Wine without a display has no console to give the converter";
#endif
  Make("a.mem", TwoPoints());
  Make("b.mem", TwoPoints());

  const ProcessResult on_file = RunConverter({"a.mem", "b.mem"}, work_.Path());
  EXPECT_EQ(on_file.err, "");

  const ProcessResult on_terminal =
      RunConverter({"a.mem", "b.mem"}, work_.Path(), ErrorStream::Terminal);
  EXPECT_EQ(on_terminal.exit_status, 0);
  // Each step first returns the cursor and clears to the end of the line, then writes [k/n] and
  // the input's name, so the line is rewritten in place.
  EXPECT_TRUE(Contains(on_terminal.err, "\r\x1B[K[1/2] a.mem")) << on_terminal.err;
  EXPECT_TRUE(Contains(on_terminal.err, "\r\x1B[K[2/2] b.mem")) << on_terminal.err;
  EXPECT_TRUE(on_terminal.err.ends_with("\r\x1B[K")) << "the line is erased at the end";

  // With one input there is no count worth showing, so no progress line is written even on a
  // terminal.
  const ProcessResult single = RunConverter({"a.mem"}, work_.Path(), ErrorStream::Terminal);
  EXPECT_EQ(single.err, "");
  const ProcessResult quiet =
      RunConverter({"-q", "a.mem", "b.mem"}, work_.Path(), ErrorStream::Terminal);
  EXPECT_EQ(quiet.err, "");
}

}  // namespace
}  // namespace quorvane::test_support
