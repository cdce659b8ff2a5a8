/*
 * Checks that PointTable::Write reports each failure through the message sink, returns -1 and
 * leaves any earlier file at the target path untouched. The fixture's table writes through a
 * ScriptedFileSystem whose public switches make the open, the byte writes or the final commit
 * fail. The real folder is inspected afterwards by reading the target and listing the folder, so
 * no half-written or leftover file goes unnoticed. One test uses the real file system with a
 * HeldFile instead, since only a real lock shows how a sharing violation is reported.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "messages/open_failure_message.h"
#include "pointfile/point_file_texts.h"
#include "pointfile/point_table.h"
#include "support/fixed_clock.h"
#include "support/held_file.h"
#include "support/recording_message_sink.h"
#include "support/scripted_file_system.h"
#include "support/temp_folder.h"

namespace quorvane {
namespace {

using test_support::FixedClock;
using test_support::HeldFile;
using test_support::JanuaryFifthClock;
using test_support::ReadAllBytes;
using test_support::RecordingMessageSink;
using test_support::ScriptedFileSystem;
using test_support::ShownMessage;
using test_support::TempFolder;
using test_support::WriteAllBytes;

// Written before a write attempt; finding it byte for byte afterwards proves that the failed write
// did not replace or damage the file.
const std::string kOldContent = "the point file that stood here before\r\n";

// The message a failure is expected to show: the CP932 text, nothing in the second field, and the
// exclamation icon.
ShownMessage Exclamation(const JapaneseText& text) {
  return {std::string(text.cp932), std::nullopt, MessageIcon::Exclamation};
}

class WriteFailureTest : public testing::Test {
 protected:
  WriteFailureTest() {
    table_.InitRecord(0);
    table_.SetName("Tower", 0);
    table_.SetLongitude("139.41.30.254", 0);
    table_.SetLatitude(" 35.39.29.125", 0);
  }

  std::string Target() const { return (folder_ / "out.pmf").string(); }
  std::string TargetBytes() const {
    const auto bytes = ReadAllBytes(Target());
    return std::string(bytes.begin(), bytes.end());
  }

  TempFolder folder_;
  ScriptedFileSystem files_;
  FixedClock clock_ = JanuaryFifthClock();
  // Declared after files_ and clock_ so that both exist before the table that is built over them.
  PointTable table_{files_, clock_};
  RecordingMessageSink sink_;
};

TEST_F(WriteFailureTest, OpenFailureShowsTheMessageOfItsCause) {
  struct Case {
    OpenFailureCause cause;
    std::vector<ShownMessage> messages;
  };
  const Case cases[] = {
      {OpenFailureCause::None, {}},
      {OpenFailureCause::NotFound, {Exclamation(kFileNotFoundMessage)}},
      {OpenFailureCause::AccessDenied, {Exclamation(kAccessDeniedMessage)}},
      {OpenFailureCause::SharingViolation, {Exclamation(kSharingViolationMessage)}},
      {OpenFailureCause::Other, {Exclamation(kWriteFailedMessage)}},
  };
  WriteAllBytes(Target(), kOldContent);
  for (const Case& c : cases) {
    // The numeric cause names the failing case in the trace of any failed assertion.
    SCOPED_TRACE(static_cast<int>(c.cause));
    files_.fail_replace_open = c.cause;
    RecordingMessageSink sink;
    EXPECT_EQ(table_.Write(Target(), sink), -1);
    EXPECT_EQ(sink.messages, c.messages);
    EXPECT_EQ(TargetBytes(), kOldContent);
  }
  // The file system records the path of each replace-open, so every case must have reached the
  // open exactly once, with the target.
  EXPECT_EQ(files_.replace_opens, std::vector<std::string>(std::size(cases), Target()));
}

TEST_F(WriteFailureTest, TargetLockedByAnotherOpenerIsASharingViolation) {
  WriteAllBytes(Target(), kOldContent);
  auto holder = std::make_unique<HeldFile>(Target());
  ASSERT_TRUE(holder->Held());

  // A separate table over the real file system, since only a real open meets the lock that
  // HeldFile took.
  PointTable table(SystemFileSystem(), clock_);
  table.InitRecord(0);
  EXPECT_EQ(table.Write(Target(), sink_), -1);
  EXPECT_EQ(sink_.messages, std::vector<ShownMessage>{Exclamation(kSharingViolationMessage)});
  // Only the target is listed, so the refused write left no other file in the folder.
  EXPECT_EQ(folder_.Listing(), std::vector<std::string>{"out.pmf"});

  // Once the other opener lets go (on Windows not even this test can read the file before),
  // the old content is there and the same path can be written.
  holder.reset();
  EXPECT_EQ(TargetBytes(), kOldContent);
  RecordingMessageSink sink;
  EXPECT_EQ(table.Write(Target(), sink), 0);
  EXPECT_TRUE(sink.messages.empty());
  EXPECT_NE(TargetBytes(), kOldContent);
}

struct AfterOpenFailure {
  const char* label;
  std::optional<std::size_t> fail_write_after_bytes;
  bool fail_commit;
};

const AfterOpenFailure kAfterOpenFailures[] = {
    {"nothing can be written", 0, false},
    {"disk fills inside the header", 5, false},
    {"disk fills inside a point line", 60, false},
    {"commit fails", std::nullopt, true},
};

TEST_F(WriteFailureTest, FailureAfterOpenKeepsTheOldFile) {
  for (const AfterOpenFailure& failure : kAfterOpenFailures) {
    SCOPED_TRACE(failure.label);
    // The old content is rewritten on each pass, so every failure is checked against a file that
    // surely existed.
    WriteAllBytes(Target(), kOldContent);
    files_.fail_write_after_bytes = failure.fail_write_after_bytes;
    files_.fail_commit = failure.fail_commit;
    RecordingMessageSink sink;
    EXPECT_EQ(table_.Write(Target(), sink), -1);
    EXPECT_EQ(sink.messages, std::vector<ShownMessage>{Exclamation(kWriteFailedMessage)});
    EXPECT_EQ(TargetBytes(), kOldContent);
    EXPECT_EQ(folder_.Listing(), std::vector<std::string>{"out.pmf"});
  }
}

TEST_F(WriteFailureTest, FailureAfterOpenLeavesNoNewFile) {
  for (const AfterOpenFailure& failure : kAfterOpenFailures) {
    SCOPED_TRACE(failure.label);
    files_.fail_write_after_bytes = failure.fail_write_after_bytes;
    files_.fail_commit = failure.fail_commit;
    RecordingMessageSink sink;
    EXPECT_EQ(table_.Write(Target(), sink), -1);
    EXPECT_EQ(sink.messages, std::vector<ShownMessage>{Exclamation(kWriteFailedMessage)});
    EXPECT_FALSE(std::filesystem::exists(Target()));
    // An empty folder also shows that no partly written file survived the failure.
    EXPECT_TRUE(folder_.Listing().empty());
  }
}

TEST_F(WriteFailureTest, WriteAfterAFailedOneReplacesTheFile) {
  WriteAllBytes(Target(), kOldContent);
  files_.fail_commit = true;
  RecordingMessageSink failed;
  ASSERT_EQ(table_.Write(Target(), failed), -1);

  files_.fail_commit = false;
  RecordingMessageSink sink;
  EXPECT_EQ(table_.Write(Target(), sink), 0);
  EXPECT_TRUE(sink.messages.empty());
  const std::string written = TargetBytes();
  // Checking the end of the file shows that the whole output, and not a truncated part, replaced
  // the old content.
  EXPECT_EQ(written.substr(written.size() - 5), "#B4\r\n");
  EXPECT_EQ(folder_.Listing(), std::vector<std::string>{"out.pmf"});
}

}  // namespace
}  // namespace quorvane
