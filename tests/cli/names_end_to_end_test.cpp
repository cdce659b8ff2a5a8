// File names reach the file system exactly as given: every awkward name is converted under its
// own name by the built quorvane-convert, its look-alike untouched, and shown readably.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/converter_process.h"
#include "cli/point_file_reading.h"
#include "support/awkward_names.h"
#include "support/mem_image_builder.h"
#include "support/temp_folder.h"

namespace quorvane::test_support {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& path) {
  const std::vector<unsigned char> bytes = ReadAllBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

TEST(AwkwardNamesEndToEnd, EachNameIsConvertedUnderItsOwnName) {
  for (const AwkwardName& name : AwkwardNames()) {
    SCOPED_TRACE(name.why);
    TempFolder work;
    MemImageBuilder own;
    own.Present(0).Name(0, "OWN");
    own.WriteTo(work / (name.stem + ".mem"));
    if (!name.look_alike_stem.empty()) {
      MemImageBuilder other;
      other.Present(0).Name(0, "OTHER");
      other.WriteTo(work / (name.look_alike_stem + ".mem"));
      WriteAllBytes(work / (name.look_alike_stem + ".pmf"), "the other file's points\r\n");
    }
    const std::vector<std::string> before = work.Listing();
    const std::string look_alike_input =
        name.look_alike_stem.empty() ? "" : Bytes(work / (name.look_alike_stem + ".mem"));

    const ProcessResult result = RunConverter({name.stem + ".mem"}, work.Path());

    EXPECT_EQ(result.exit_status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    const auto groups = PointGroups(work / (name.stem + ".pmf"));
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0][kNameGroup - 1], "OWN");
    std::vector<std::string> after = before;
    after.push_back(name.stem + ".pmf");
    std::sort(after.begin(), after.end());
    EXPECT_EQ(work.Listing(), after);
    if (!name.look_alike_stem.empty()) {
      EXPECT_EQ(Bytes(work / (name.look_alike_stem + ".pmf")), "the other file's points\r\n");
      EXPECT_EQ(Bytes(work / (name.look_alike_stem + ".mem")), look_alike_input);
    }
  }
}

// The success line and the messages show every UTF-8 name as it is, and alike.
TEST(AwkwardNamesEndToEnd, MessagesShowTheNamesReadably) {
  for (const AwkwardName& name : AwkwardNames()) {
    if (name.stem.starts_with('\x95')) continue;  // no UTF-8: see the test below
    SCOPED_TRACE(name.why);
    TempFolder work;
    MemImageBuilder().Present(0).WriteTo(work / (name.stem + ".mem"));
    WriteAllBytes(work / ("short" + name.stem + ".mem"), "too short");
    fs::create_directory(work / "out");

    const ProcessResult result =
        RunConverter({"-d", "out", name.stem + ".mem", "short" + name.stem + ".mem"}, work.Path());
    const ProcessResult missing = RunConverter({"missing/" + name.stem + ".mem"}, work.Path());

    EXPECT_EQ(result.exit_status, 1);
    // The core's messages are folded into one line per file.
    EXPECT_EQ(result.out, name.stem + ".mem -> out/" + name.stem + ".pmf (1 point)\n");
    EXPECT_EQ(result.err,
              "quorvane-convert: short" + name.stem + ".mem is not a recognised file\n");
    EXPECT_EQ(missing.err, "quorvane-convert: missing/" + name.stem + ".mem: file not found\n");
  }
}

// A name that is no UTF-8 (Shift-JIS 表示 from an old disk) is printed by its bytes, as ls
// prints it, on every line: a reading of it in CP932 would name the UTF-8 file beside it.
TEST(AwkwardNamesEndToEnd, ANameThatIsNoUtf8IsPrintedAsEscapes) {
  const std::string stem = "\x95\x5c\x8e\xa6";
  const std::string escaped = "$'\\225''\\'$'\\216\\246''";
  TempFolder work;
  MemImageBuilder().Present(0).WriteTo(work / (stem + ".mem"));
  WriteAllBytes(work / ("short" + stem + ".mem"), "too short");
  fs::create_directory(work / "out");

  const ProcessResult result =
      RunConverter({"-d", "out", stem + ".mem", "short" + stem + ".mem"}, work.Path());
  const ProcessResult missing = RunConverter({"missing/" + stem + ".mem"}, work.Path());

  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.out, "''" + escaped + ".mem' -> 'out/'" + escaped + ".pmf' (1 point)\n");
  EXPECT_EQ(result.err, "quorvane-convert: 'short'" + escaped + ".mem' is not a recognised file\n");
  EXPECT_EQ(missing.err, "quorvane-convert: 'missing/'" + escaped + ".mem': file not found\n");
}

// On Linux a backslash and a colon are ordinary characters of a name: -d keeps them, and two
// inputs that the Windows rules would cut to one name stay two.
TEST(AwkwardNamesEndToEnd, OutputFolderKeepsBackslashesAndColons) {
  TempFolder work;
  fs::create_directory(work / "out");
  MemImageBuilder().Present(0).Name(0, "PQ").WriteTo(work / "p\\q.mem");
  MemImageBuilder().Present(0).Name(0, "CD").WriteTo(work / "c:d.mem");
  MemImageBuilder().Present(0).Name(0, "Q").WriteTo(work / "q.mem");

  const ProcessResult result =
      RunConverter({"-d", "out", "p\\q.mem", "c:d.mem", "q.mem"}, work.Path());

  EXPECT_EQ(result.exit_status, 0) << result.err;
  // A backslash is quoted, as ls quotes it; a colon is not.
  EXPECT_EQ(result.out,
            "'p\\q.mem' -> 'out/p\\q.pmf' (1 point)\nc:d.mem -> out/c:d.pmf (1 point)\n"
            "q.mem -> out/q.pmf (1 point)\n");
  EXPECT_EQ(PointGroups(work / "out" / "p\\q.pmf")[0][kNameGroup - 1], "PQ");
  EXPECT_EQ(PointGroups(work / "out" / "c:d.pmf")[0][kNameGroup - 1], "CD");
  EXPECT_EQ(PointGroups(work / "out" / "q.pmf")[0][kNameGroup - 1], "Q");
}

}  // namespace
}  // namespace quorvane::test_support
