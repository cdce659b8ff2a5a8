/*
 * Tests drive ConversionRun end to end through a fixture that wires a MemFile and a PointTable to
 * one ScriptedFileSystem, a recording message sink and a fixed clock, with a temporary folder
 * holding real files. Each test writes a .mem image, calls Run with an input path, an output path,
 * an icon number and a voice row, and then checks the returned ConversionStatus, the output's
 * bytes, the messages the sink recorded and the opens the scripted file system logged. Failures
 * are injected by setting fields on files_ before a run. The sink, table and file system outlive
 * each run, so the looping tests clear sink_.messages and re-mark record zero between cases.
 */
#include "conversion/conversion_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "memfile/mem_file.h"
#include "pointfile/point_table.h"
#include "support/cp932_literal.h"
#include "support/fixed_clock.h"
#include "support/mem_image_builder.h"
#include "support/recording_message_sink.h"
#include "support/scripted_file_system.h"
#include "support/temp_folder.h"
#include "support/worked_example.h"

namespace quorvane {
namespace {

using test_support::MemImageBuilder;
using test_support::ShownMessage;

// Default voice row for Run; the point building tests show row 3 gives voice code 00DC, flag 01
// and parameter 0300.
constexpr int kRoadSurfaceRow = 3;  // 路面注意

// Expected shape of a message raised by the reader or writer itself: CP932 text, no caption,
// exclamation icon.
ShownMessage ReaderOrWriterMessage(std::string_view utf8) {
  return {test_support::Sjis(utf8), std::nullopt, MessageIcon::Exclamation};
}

// Expected last message of every read failure: the input path is spliced in unconverted between
// two CP932 pieces, with caption "ERROR" and no icon.
ShownMessage ReadFailedMessage(std::string_view input_path) {
  return {test_support::Sjis("ファイル ") + std::string(input_path) +
              test_support::Sjis(" の読み込みに失敗しました"),
          "ERROR", MessageIcon::None};
}

// Expected notice after a successful run; tests compare the whole sink against a one-element
// vector of it, so any other message fails them.
ShownMessage CompletionMessage() {
  return {test_support::Sjis("変換が終了しました。\nOKボタンを押して下さい。"),
          test_support::Sjis("終了"), MessageIcon::None};
}

// "登録ポイント" and CR LF: the file of a conversion without points.
const std::vector<unsigned char> kHeaderOnlyPointFile = {
    0x93, 0x6F, 0x98, 0x5E, 0x83, 0x7C, 0x83, 0x43, 0x83, 0x93, 0x83, 0x67, 0x0D, 0x0A,
};

// mem_file_ and table_ share files_, so read_opens and replace_opens log both the reader's and the
// writer's opens. Members are constructed in declaration order, so files_ and clock_ must stay
// above the objects built from them.
class ConversionRunTest : public testing::Test {
 protected:
  // Each call builds a fresh ConversionRun with the default notice, so only the fixture's members
  // carry state from one run to the next.
  ConversionStatus Run(std::string_view input, std::string_view output, int icon_number = 5,
                       int voice_row = kRoadSurfaceRow) {
    return ConversionRun(mem_file_, table_, sink_).Run(input, output, icon_number, voice_row);
  }

  // Joins a name onto the temporary folder; a name with a subfolder, as in the missing-folder
  // test, does not create that folder.
  std::string PathOf(std::string_view name) const { return (folder_ / name).string(); }

  // A record in use before the run, to tell whether the run touched the table.
  void MarkRecordZero() {
    // Puts record 0 in a state that any run which clears or rebuilds the table would overwrite.
    table_.InitRecord(0);
    table_.SetSlot(0);
    table_.SetName("Earlier", 0);
  }
  bool RecordZeroUntouched() const {
    return table_.Record(0).slot == 0 && std::string_view(table_.Record(0).name) == "Earlier";
  }

  test_support::TempFolder folder_;
  test_support::ScriptedFileSystem files_;
  test_support::RecordingMessageSink sink_;
  test_support::FixedClock clock_ = test_support::JanuaryFifthClock();
  MemFile mem_file_{files_};
  PointTable table_{files_, clock_};
};

// The output must match the worked example byte for byte, and the completion notice must be the
// only message.
TEST_F(ConversionRunTest, WorkedExampleGivesTheExactPointFile) {
  const std::string input = test_support::TokyoTowerImage().WriteTo(PathOf("route.mem")).string();
  const std::string output = PathOf("route.pmf");

  EXPECT_EQ(ConversionStatus::Done, Run(input, output, 5, kRoadSurfaceRow));

  EXPECT_EQ(test_support::kTokyoTowerPointFile, test_support::ReadAllBytes(output));
  EXPECT_EQ(std::vector<ShownMessage>{CompletionMessage()}, sink_.messages);
}

// CompletionNotice::Omit suppresses the notice. ConvertedPoints reports the one entry of the
// worked image, and a later failed run on the same object brings it back to 0.
TEST_F(ConversionRunTest, ReportsItsPointsAndShowsTheNoticeOnlyWhenAsked) {
  const std::string input = test_support::TokyoTowerImage().WriteTo(PathOf("route.mem")).string();
  const std::string output = PathOf("route.pmf");
  ConversionRun run(mem_file_, table_, sink_, CompletionNotice::Omit);

  EXPECT_EQ(ConversionStatus::Done, run.Run(input, output, 5, kRoadSurfaceRow));
  EXPECT_EQ(1, run.ConvertedPoints());
  EXPECT_EQ(test_support::kTokyoTowerPointFile, test_support::ReadAllBytes(output));
  EXPECT_TRUE(sink_.messages.empty());

  // A run that fails converted nothing, whatever the run before it did.
  EXPECT_EQ(ConversionStatus::ReadFailed, run.Run(PathOf("missing.mem"), output, 5, 0));
  EXPECT_EQ(0, run.ConvertedPoints());
}

// The .mem and .pmf checks ignore case, so upper-case extensions convert to the same bytes.
TEST_F(ConversionRunTest, ExtensionsMatchInAnyCase) {
  const std::string input = test_support::TokyoTowerImage().WriteTo(PathOf("route.MEM")).string();
  const std::string output = PathOf("route.PMF");

  EXPECT_EQ(ConversionStatus::Done, Run(input, output));

  EXPECT_EQ(test_support::kTokyoTowerPointFile, test_support::ReadAllBytes(output));
  EXPECT_EQ(std::vector<ShownMessage>{CompletionMessage()}, sink_.messages);
}

// The input must end in ".mem" and the output in ".pmf": an extra suffix, a trailing space, a
// missing extension or a folder named like the extension are all rejected. The input is judged
// first, so a case with both paths wrong reports InputTypeMismatch. Either mismatch returns before
// any message, file open or table change.
TEST_F(ConversionRunTest, WrongTypeReturnsAtOnceWithoutMessageOrFileAccess) {
  struct Case {
    std::string_view input, output;
    ConversionStatus status;
  };
  const Case cases[] = {
      {"C:\\data\\route.txt", "C:\\out\\route.pmf", ConversionStatus::InputTypeMismatch},
      {"C:\\data\\route.txt", "", ConversionStatus::InputTypeMismatch},
      {"", "", ConversionStatus::InputTypeMismatch},
      {"", "C:\\out\\route.pmf", ConversionStatus::InputTypeMismatch},
      {"route.mem.bak", "route.pmf", ConversionStatus::InputTypeMismatch},
      {"route.me", "route.pmf", ConversionStatus::InputTypeMismatch},
      {"route.mem ", "route.pmf", ConversionStatus::InputTypeMismatch},
      {"route", "route.pmf", ConversionStatus::InputTypeMismatch},
      {"C:\\data.mem\\route", "route.pmf", ConversionStatus::InputTypeMismatch},
      {"C:\\data\\route.mem", "", ConversionStatus::OutputTypeMismatch},
      {"C:\\data\\route.mem", "C:\\out\\route.txt", ConversionStatus::OutputTypeMismatch},
      {"C:\\data\\route.mem", "C:\\out\\route.pmf ", ConversionStatus::OutputTypeMismatch},
      {"C:\\data\\route.mem", "C:\\out\\route.mem", ConversionStatus::OutputTypeMismatch},
  };
  // Marked once before the loop: no case may touch the table, so record zero must stay marked
  // through every case.
  MarkRecordZero();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "input '" << c.input << "', output '" << c.output << "'");
    EXPECT_EQ(c.status, Run(c.input, c.output));
    EXPECT_TRUE(sink_.messages.empty());
    // Empty open logs prove neither the reader nor the writer opened anything.
    EXPECT_TRUE(files_.read_opens.empty());
    EXPECT_TRUE(files_.replace_opens.empty());
    EXPECT_TRUE(RecordZeroUntouched());
  }
}

// Every read failure returns ReadFailed and ends with ReadFailedMessage. The reader's own message,
// when there is one, comes first. A file one byte off MemFile::kFileSize in either direction gets
// the unrecognised-file text with its path in front. An injected open failure without a cause adds
// no reader message at all.
TEST_F(ConversionRunTest, ReadFailureShowsTheReadersMessageThenNamesTheInput) {
  const std::string missing = PathOf("missing.mem");
  const std::string short_file = PathOf("short.mem");
  const std::string long_file = PathOf("long.mem");
  const std::string good = test_support::TokyoTowerImage().WriteTo(PathOf("good.mem")).string();
  // Contents are irrelevant; only the length differs from kFileSize.
  test_support::WriteAllBytes(short_file, std::string(MemFile::kFileSize - 1, '\x01'));
  test_support::WriteAllBytes(long_file, std::string(MemFile::kFileSize + 1, '\x01'));
  // The text opens with a newline and an indent, so the path stands on its own line above it.
  const std::string unrecognised = "\n    は認識できないファイルです";

  struct Case {
    std::string_view description;
    std::string input;
    std::optional<OpenFailureCause> injected_open_failure;
    std::vector<ShownMessage> reader_messages;
  };
  const Case cases[] = {
      {"missing file",
       missing,
       std::nullopt,
       {ReaderOrWriterMessage("ファイルが見つかりませんでした。")}},
      {"one byte short",
       short_file,
       std::nullopt,
       {{short_file + test_support::Sjis(unrecognised), std::nullopt, MessageIcon::Exclamation}}},
      {"one byte long",
       long_file,
       std::nullopt,
       {{long_file + test_support::Sjis(unrecognised), std::nullopt, MessageIcon::Exclamation}}},
      {"access denied",
       good,
       OpenFailureCause::AccessDenied,
       {ReaderOrWriterMessage("ファイル アクセス禁止")}},
      {"sharing violation",
       good,
       OpenFailureCause::SharingViolation,
       {ReaderOrWriterMessage("ファイルの共有違反です")}},
      {"other cause",
       good,
       OpenFailureCause::Other,
       {ReaderOrWriterMessage("読み込みに失敗しました。")}},
      {"no cause", good, OpenFailureCause::None, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    sink_.messages.clear();
    // The injection targets the valid file, so the failure comes from the open rather than from
    // the content.
    files_.fail_read_open = c.injected_open_failure;
    // Re-marked on every case, since each case checks that the table is untouched.
    MarkRecordZero();

    EXPECT_EQ(ConversionStatus::ReadFailed, Run(c.input, PathOf("route.pmf")));

    std::vector<ShownMessage> expected = c.reader_messages;
    expected.push_back(ReadFailedMessage(c.input));
    EXPECT_EQ(expected, sink_.messages);
    EXPECT_TRUE(RecordZeroUntouched());
    EXPECT_TRUE(files_.replace_opens.empty());
    // A failed read must not create the output file.
    EXPECT_FALSE(std::filesystem::exists(PathOf("route.pmf")));
  }
}

// Failures after a successful open, in the length query or in the read itself, still end with
// ReadFailedMessage, never write and never show the completion notice.
TEST_F(ConversionRunTest, ReadErrorAfterTheOpenEndsTheRunWithoutWriting) {
  const std::string input = test_support::TokyoTowerImage().WriteTo(PathOf("route.mem")).string();
  // Each injection gets its own file system, reader, table and sink, so a flag set for one case
  // cannot leak into the next; only clock_ is shared.
  const auto run_with = [&](auto inject) {
    test_support::ScriptedFileSystem files;
    inject(files);
    MemFile mem_file(files);
    PointTable table(files, clock_);
    test_support::RecordingMessageSink sink;
    const ConversionStatus status =
        ConversionRun(mem_file, table, sink).Run(input, PathOf("route.pmf"), 5, 3);
    EXPECT_EQ(ConversionStatus::ReadFailed, status);
    EXPECT_TRUE(files.replace_opens.empty());
    // ASSERT here leaves the lambda before back() is taken on an empty vector.
    ASSERT_FALSE(sink.messages.empty());
    EXPECT_EQ(ReadFailedMessage(input), sink.messages.back());
    EXPECT_EQ(sink.messages.end(),
              std::find(sink.messages.begin(), sink.messages.end(), CompletionMessage()));
  };
  {
    SCOPED_TRACE("length");
    run_with([](test_support::ScriptedFileSystem& files) { files.fail_length = true; });
  }
  {
    SCOPED_TRACE("read");
    run_with([](test_support::ScriptedFileSystem& files) { files.fail_read = true; });
  }
  // Neither case left an output file behind.
  EXPECT_FALSE(std::filesystem::exists(PathOf("route.pmf")));
}

// A failed output open shows only the writer's message, with no read-style summary and no
// completion notice. An open failure without a cause shows nothing. In every case the output is
// not created.
TEST_F(ConversionRunTest, OpenFailureOfTheOutputShowsOnlyTheWritersMessage) {
  const std::string input = test_support::TokyoTowerImage().WriteTo(PathOf("route.mem")).string();
  struct Case {
    OpenFailureCause cause;
    std::vector<ShownMessage> messages;
  };
  const Case cases[] = {
      {OpenFailureCause::SharingViolation, {ReaderOrWriterMessage("ファイルの共有違反です")}},
      {OpenFailureCause::AccessDenied, {ReaderOrWriterMessage("ファイル アクセス禁止")}},
      {OpenFailureCause::NotFound, {ReaderOrWriterMessage("ファイルが見つかりませんでした。")}},
      {OpenFailureCause::Other, {ReaderOrWriterMessage("書き込みに失敗しました。")}},
      {OpenFailureCause::None, {}},
  };
  for (const Case& c : cases) {
    // The enum is cast to int so the trace can print it.
    SCOPED_TRACE(testing::Message() << "cause " << static_cast<int>(c.cause));
    sink_.messages.clear();
    files_.fail_replace_open = c.cause;

    EXPECT_EQ(ConversionStatus::WriteFailed, Run(input, PathOf("route.pmf")));

    EXPECT_EQ(c.messages, sink_.messages);
    EXPECT_FALSE(std::filesystem::exists(PathOf("route.pmf")));
  }
}

// A real missing folder, with nothing injected, also yields a single writer message. Only its
// caption and icon are checked, because the text depends on the platform's failure cause.
TEST_F(ConversionRunTest, OutputInAMissingFolderFailsWithTheWritersMessageOnly) {
  const std::string input = test_support::TokyoTowerImage().WriteTo(PathOf("route.mem")).string();

  EXPECT_EQ(ConversionStatus::WriteFailed, Run(input, PathOf("no-such-folder/route.pmf")));

  ASSERT_EQ(1u, sink_.messages.size());
  EXPECT_EQ(std::nullopt, sink_.messages[0].caption);
  EXPECT_EQ(MessageIcon::Exclamation, sink_.messages[0].icon);
}

// A write or commit failure after the output has been opened leaves an earlier output byte for
// byte as it was. The folder listing shows that no other file is left beside the input and output.
TEST_F(ConversionRunTest, FailureAfterTheOpenKeepsTheOldOutputAndShowsNoCompletion) {
  const std::string input = test_support::TokyoTowerImage().WriteTo(PathOf("route.mem")).string();
  const std::string output = PathOf("route.pmf");
  const std::string old_contents = "old point file\r\n";

  struct Case {
    std::string_view description;
    bool output_existed;
    std::optional<std::size_t> fail_write_after_bytes;
    bool fail_commit;
  };
  // The header line written for an empty conversion is 14 bytes, so failing after 40 bytes lands
  // inside the point line, while 0 fails the very first write.
  const Case cases[] = {
      {"first write fails", true, 0, false},
      {"write fails in the point line", true, 40, false},
      {"commit fails", true, std::nullopt, true},
      {"write fails, no earlier output", false, 40, false},
      {"commit fails, no earlier output", false, std::nullopt, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    sink_.messages.clear();
    // Removing first lets each case begin with or without an earlier output, as its flag says;
    // removing a file that does not exist is not an error.
    std::filesystem::remove(output);
    if (c.output_existed) test_support::WriteAllBytes(output, old_contents);
    // Both injections are assigned from the case every time, so a failure set by one case is
    // cleared for the next.
    files_.fail_write_after_bytes = c.fail_write_after_bytes;
    files_.fail_commit = c.fail_commit;

    EXPECT_EQ(ConversionStatus::WriteFailed, Run(input, output));

    EXPECT_EQ(std::vector<ShownMessage>{ReaderOrWriterMessage("書き込みに失敗しました。")},
              sink_.messages);
    if (c.output_existed) {
      EXPECT_EQ(std::vector<unsigned char>(old_contents.begin(), old_contents.end()),
                test_support::ReadAllBytes(output));
      EXPECT_EQ((std::vector<std::string>{"route.mem", "route.pmf"}), folder_.Listing());
    } else {
      EXPECT_EQ(std::vector<std::string>{"route.mem"}, folder_.Listing());
    }
  }
}

// The entry count stops at the first empty entry. Entry 1 is present but entry 0 is not, so
// nothing is counted, yet the run still reports Done and writes the header line alone.
TEST_F(ConversionRunTest, FileWithoutCountedEntriesGivesTheHeaderOnly) {
  MemImageBuilder image;
  image.Present(1).Name(1, "After a gap");  // not counted: entry 0 is empty
  const std::string input = image.WriteTo(PathOf("empty.mem")).string();
  const std::string output = PathOf("empty.pmf");

  EXPECT_EQ(ConversionStatus::Done, Run(input, output));

  EXPECT_EQ(kHeaderOnlyPointFile, test_support::ReadAllBytes(output));
  EXPECT_EQ(std::vector<ShownMessage>{CompletionMessage()}, sink_.messages);
}

// Filling all kEntryCapacity entries gives 101 line ends: the header plus one per point. Record 99
// is the last one used, and record 100 stays free because the table has more slots than a file has
// entries.
TEST_F(ConversionRunTest, FullFileGivesAHundredPointLines) {
  MemImageBuilder image;
  for (int i = 0; i < MemFile::kEntryCapacity; ++i) image.Present(i);
  const std::string input = image.WriteTo(PathOf("full.mem")).string();
  const std::string output = PathOf("full.pmf");

  EXPECT_EQ(ConversionStatus::Done, Run(input, output));

  const std::vector<unsigned char> bytes = test_support::ReadAllBytes(output);
  EXPECT_EQ(101, std::count(bytes.begin(), bytes.end(), '\n'));  // header and 100 points
  EXPECT_EQ(99, table_.Record(99).slot);
  EXPECT_EQ(-1, table_.Record(100).slot);
}

// The first run builds three records before its write fails. The second run must read the file
// again rather than reuse the earlier load. It must also start from a cleared table, so records 1
// and 2 go back to -1. Only the new icon 7 and voice row 31 appear in record 0.
TEST_F(ConversionRunTest, RunAfterAFailedWriteReadsAgainAndCarriesOnlyItsOwnChoices) {
  const std::string input = PathOf("route.mem");
  const std::string output = PathOf("route.pmf");
  MemImageBuilder first_image;
  for (int i = 0; i < 3; ++i) first_image.Present(i).Name(i, "First");
  first_image.WriteTo(input);

  files_.fail_write_after_bytes = 20;
  // Fails partway through writing, after the table has been built from the first image.
  ASSERT_EQ(ConversionStatus::WriteFailed, Run(input, output, 1, 0));
  ASSERT_EQ(2, table_.Record(2).slot);  // the first run did build its three records

  // The user changes the file and the choices, and converts again.
  MemImageBuilder second_image;
  second_image.Present(0).Name(0, "Second");
  second_image.WriteTo(input);
  files_.fail_write_after_bytes.reset();
  sink_.messages.clear();

  EXPECT_EQ(ConversionStatus::Done, Run(input, output, 7, 31));

  // Two opens of the input show that each run reads the file anew.
  EXPECT_EQ((std::vector<std::string>{input, input}), files_.read_opens);
  EXPECT_EQ(std::vector<ShownMessage>{CompletionMessage()}, sink_.messages);
  const PointRecord& record = table_.Record(0);
  EXPECT_EQ("Second", std::string_view(record.name));
  EXPECT_EQ("07", std::string_view(record.icon));
  EXPECT_EQ("0004", std::string_view(record.voice_code));
  EXPECT_EQ("01", std::string_view(record.voice_flag));
  EXPECT_EQ("0300", std::string_view(record.voice_param));
  EXPECT_EQ(-1, table_.Record(1).slot);
  EXPECT_EQ(-1, table_.Record(2).slot);

  const std::vector<unsigned char> bytes = test_support::ReadAllBytes(output);
  // Two line ends: the header and the single point of the second image.
  EXPECT_EQ(2, std::count(bytes.begin(), bytes.end(), '\n'));
}

}  // namespace
}  // namespace quorvane
