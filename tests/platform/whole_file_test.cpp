/*
 * Runs WriteWholeFile through a scripted file system on a real temporary folder. Each injected
 * failure must be reported with its step and open cause, and the old file must keep its bytes. No
 * other file may be left in the folder.
 */
#include "platform/whole_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "support/scripted_file_system.h"
#include "support/temp_folder.h"

namespace quorvane {
namespace {

using test_support::ScriptedFileSystem;

// Each step that can fail says where it failed, and leaves the old file as it was.
TEST(WriteWholeFile, SaysWhichStepFailedAndKeepsTheOldFile) {
  using Step = WholeFileFailure::Step;
  struct Case {
    const char* label;
    std::function<void(ScriptedFileSystem&)> script;
    // nullopt means the write must succeed and replace the content.
    std::optional<WholeFileFailure> failure;
  };
  const Case cases[] = {
      {"written", [](ScriptedFileSystem&) {}, std::nullopt},
      {"held by another program",
       [](ScriptedFileSystem& f) { f.fail_replace_open = OpenFailureCause::SharingViolation; },
       WholeFileFailure{Step::Open, OpenFailureCause::SharingViolation}},
      {"open failed without a cause",
       [](ScriptedFileSystem& f) { f.fail_replace_open = OpenFailureCause::None; },
       WholeFileFailure{Step::Open, OpenFailureCause::None}},
      {"no room", [](ScriptedFileSystem& f) { f.fail_reserve = true; },
       WholeFileFailure{Step::AfterOpen, OpenFailureCause::None}},
      {"write error", [](ScriptedFileSystem& f) { f.fail_write_after_bytes = 3; },
       WholeFileFailure{Step::AfterOpen, OpenFailureCause::None}},
      {"commit failed", [](ScriptedFileSystem& f) { f.fail_commit = true; },
       WholeFileFailure{Step::AfterOpen, OpenFailureCause::None}},
  };
  constexpr std::string_view kOld = "old content";
  constexpr std::string_view kNew = "the whole new content";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    test_support::TempFolder folder;
    const std::string path = (folder / "out.pmf").string();
    test_support::WriteAllBytes(path, kOld);
    ScriptedFileSystem files;
    // The script only sets failure switches on a fresh file system, and the first case sets none.
    c.script(files);

    EXPECT_EQ(WriteWholeFile(files, path, std::as_bytes(std::span(kNew))), c.failure);

    const auto bytes = test_support::ReadAllBytes(path);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.failure ? kOld : kNew);
    // The folder must list only the target, so neither a failed write nor a finished one leaves
    // another file beside it.
    EXPECT_EQ(folder.Listing(), std::vector<std::string>{"out.pmf"});
  }
}

}  // namespace
}  // namespace quorvane
