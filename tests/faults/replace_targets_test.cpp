// What a conversion does to the point file that the user made: every kind of target through a
// whole conversion, with the content that ends up in every name, the message and the status, and
// no temporary file left behind.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fault_run.h"
#include "support/cp932_literal.h"
#include "support/scripted_file_system.h"
#include "support/temp_folder.h"
#include "unprivileged_run.h"

namespace quorvane::test_support {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kOld = "old point file, kept on failure\r\n";

// What a name holds after the conversion.
enum class Holds { NewPoints, OldContent, Nothing };

struct NameAfter {
  const char* name;  // below the test's folder
  Holds holds;
};

// Who converts: this process, or a child that has given up root for user nobody (so that the
// rights of an ordinary user apply; skipped where that cannot be done).
enum class Converter { Me, Nobody };

struct TargetCase {
  const char* name;
  bool needs_root;  // to make the target (another user's file)
  // Makes the target; returns the output name given to the converter, below the folder.
  std::function<std::string(const fs::path& folder)> make;
  Converter converter;
  std::function<void(ScriptedFileSystem&)> script;  // failures injected through the seam
  ConversionStatus status;
  // The writer's message (UTF-8), none after a success; "%s" stands for the output name.
  std::optional<std::string_view> message;
  std::vector<NameAfter> names;
  // The owner of the output file afterwards, when the case is about it.
  std::optional<uid_t> owner = std::nullopt;
  // The output file is still the same file (written in place, its identity kept).
  bool same_file = false;
};

void PrintTo(const TargetCase& c, std::ostream* out) {
  *out << c.name;
}

constexpr fs::perms kReadOnlyFolder = fs::perms::owner_read | fs::perms::owner_exec |
                                      fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec;
constexpr fs::perms kEverybodysFile = fs::perms::owner_read | fs::perms::owner_write |
                                      fs::perms::group_read | fs::perms::group_write |
                                      fs::perms::others_read | fs::perms::others_write;

// A shared folder (mode 1777, as /tmp) holding a writable point file of `owner`.
std::string FileOfInStickyFolder(const fs::path& folder, uid_t owner) {
  fs::create_directory(folder / "shared");
  fs::permissions(folder / "shared", fs::perms::all | fs::perms::sticky_bit);
  WriteAllBytes(folder / "shared" / "地点表.pmf", kOld);
  fs::permissions(folder / "shared" / "地点表.pmf", kEverybodysFile);
  EXPECT_EQ(::chown((folder / "shared" / "地点表.pmf").c_str(), owner, owner), 0);
  return "shared/地点表.pmf";
}

const TargetCase kTargetCases[] = {
    {"PlainFile",
     false,
     [](const fs::path& folder) {
       WriteAllBytes(folder / "out" / "地点表.pmf", kOld);
       return std::string("out/地点表.pmf");
     },
     Converter::Me,
     {},
     ConversionStatus::Done,
     std::nullopt,
     {{"out/地点表.pmf", Holds::NewPoints}}},
    {"NewFile",
     false,
     [](const fs::path&) { return std::string("out/地点表.pmf"); },
     Converter::Me,
     {},
     ConversionStatus::Done,
     std::nullopt,
     {{"out/地点表.pmf", Holds::NewPoints}}},
    // The folder takes no new file, but the file itself may be written: as an editor would.
    {"WritableFileInReadOnlyFolder",
     false,
     [](const fs::path& folder) {
       WriteAllBytes(folder / "out" / "地点表.pmf", kOld);
       fs::permissions(folder / "out" / "地点表.pmf", kEverybodysFile);
       fs::permissions(folder / "out", kReadOnlyFolder);
       return std::string("out/地点表.pmf");
     },
     Converter::Nobody,
     {},
     ConversionStatus::Done,
     std::nullopt,
     {{"out/地点表.pmf", Holds::NewPoints}},
     std::nullopt,
     true},
    {"SymbolicLinkToAFile",
     false,
     [](const fs::path& folder) {
       WriteAllBytes(folder / "out" / "real.pmf", kOld);
       fs::create_symlink("real.pmf", folder / "out" / "地点表.pmf");
       return std::string("out/地点表.pmf");
     },
     Converter::Me,
     {},
     ConversionStatus::Done,
     std::nullopt,
     {{"out/real.pmf", Holds::NewPoints}}},
    // Refused, as cp refuses it: the link is neither replaced nor written through.
    {"DanglingSymbolicLink",
     false,
     [](const fs::path& folder) {
       fs::create_symlink("missing/real.pmf", folder / "out" / "地点表.pmf");
       return std::string("out/地点表.pmf");
     },
     Converter::Me,
     {},
     ConversionStatus::WriteFailed,
     "%s\n    は存在しないファイルへのリンクです",
     {{"out/missing", Holds::Nothing}}},
    // Every name of the file gets the new points.
    {"HardLink",
     false,
     [](const fs::path& folder) {
       WriteAllBytes(folder / "out" / "地点表.pmf", kOld);
       fs::create_hard_link(folder / "out" / "地点表.pmf", folder / "other name.pmf");
       return std::string("out/地点表.pmf");
     },
     Converter::Me,
     {},
     ConversionStatus::Done,
     std::nullopt,
     {{"out/地点表.pmf", Holds::NewPoints}, {"other name.pmf", Holds::NewPoints}},
     std::nullopt,
     true},
    // Root's writable file in a shared folder, written by another user: the rename would be
    // refused (the sticky bit), the file itself may be written.
    {"OthersFileInStickyFolder",
     true,
     [](const fs::path& folder) { return FileOfInStickyFolder(folder, 0); },
     Converter::Nobody,
     {},
     ConversionStatus::Done,
     std::nullopt,
     {{"shared/地点表.pmf", Holds::NewPoints}},
     uid_t{0},
     true},
    // Root converting into another user's file: the file stays theirs.
    {"RootWritesAnotherUsersFile",
     true,
     [](const fs::path& folder) { return FileOfInStickyFolder(folder, kNobody); },
     Converter::Me,
     {},
     ConversionStatus::Done,
     std::nullopt,
     {{"shared/地点表.pmf", Holds::NewPoints}},
     uid_t{kNobody},
     true},
    // A full disk, where the file is replaced by renaming and where it is written in place: the
    // old content stays whole either way.
    {"FullDiskPlainFile",
     false,
     [](const fs::path& folder) {
       WriteAllBytes(folder / "out" / "地点表.pmf", kOld);
       return std::string("out/地点表.pmf");
     },
     Converter::Me,
     [](ScriptedFileSystem& f) { f.fail_reserve = true; },
     ConversionStatus::WriteFailed,
     "書き込みに失敗しました。",
     {{"out/地点表.pmf", Holds::OldContent}}},
    {"FullDiskHardLink",
     false,
     [](const fs::path& folder) {
       WriteAllBytes(folder / "out" / "地点表.pmf", kOld);
       fs::create_hard_link(folder / "out" / "地点表.pmf", folder / "other name.pmf");
       return std::string("out/地点表.pmf");
     },
     Converter::Me,
     [](ScriptedFileSystem& f) { f.fail_reserve = true; },
     ConversionStatus::WriteFailed,
     "書き込みに失敗しました。",
     {{"out/地点表.pmf", Holds::OldContent}, {"other name.pmf", Holds::OldContent}},
     std::nullopt,
     true},
    {"FullDiskNewFile",
     false,
     [](const fs::path&) { return std::string("out/地点表.pmf"); },
     Converter::Me,
     [](ScriptedFileSystem& f) { f.fail_reserve = true; },
     ConversionStatus::WriteFailed,
     "書き込みに失敗しました。",
     {{"out/地点表.pmf", Holds::Nothing}}},
};

class ReplaceTargetTest : public testing::TestWithParam<TargetCase> {
 protected:
  void SetUp() override {
    // Open to the unprivileged child.
    fs::permissions(folder_.Path(), fs::perms::owner_all | fs::perms::group_read |
                                        fs::perms::group_exec | fs::perms::others_read |
                                        fs::perms::others_exec);
    WriteAllBytes(folder_ / "地点表.mem", FullImage());
    fs::create_directory(folder_ / "out");
    fs::permissions(folder_ / "out", fs::perms::all);
  }

  // The point file of the input, from a conversion that nothing disturbed.
  static std::string NewPoints() {
    const TempFolder clean;
    WriteAllBytes(clean / "in.mem", FullImage());
    EXPECT_EQ(
        Convert(SystemFileSystem(), NativePath(clean / "in.mem"), NativePath(clean / "out.pmf"))
            .status,
        ConversionStatus::Done);
    const std::vector<unsigned char> bytes = ReadAllBytes(clean / "out.pmf");
    return std::string(bytes.begin(), bytes.end());
  }

  static std::string Content(const fs::path& path) {
    const std::vector<unsigned char> bytes = ReadAllBytes(path);
    return std::string(bytes.begin(), bytes.end());
  }

  TempFolder folder_;
};

TEST_P(ReplaceTargetTest, KeepsWhatTheUserMade) {
  const TargetCase& c = GetParam();
  if (c.needs_root && ::geteuid() != 0) GTEST_SKIP() << "making another user's file needs root";
  const std::string output = NativePath(folder_.Path()) + "/" + c.make(folder_.Path());
  const bool was_link = fs::is_symlink(fs::symlink_status(output));
  struct stat before {};
  const bool had_file = ::stat(output.c_str(), &before) == 0;

  ScriptedFileSystem files;
  if (c.script) c.script(files);
  const auto convert = [&] { return Convert(files, NativePath(folder_ / "地点表.mem"), output); };
  std::optional<RunOutcome> outcome;
  if (c.converter == Converter::Nobody && ::geteuid() == 0) {
    std::string why;
    outcome = RunUnprivileged(folder_.Path(), convert, why);
    if (!outcome) GTEST_SKIP() << why;
  } else {
    outcome = convert();
  }

  EXPECT_EQ(outcome->status, c.status);
  if (c.message) {
    std::string text(*c.message);
    if (const std::size_t at = text.find("%s"); at != std::string::npos) {
      text.replace(at, 2, output);
    }
    EXPECT_EQ(outcome->messages, std::vector<ShownMessage>{ReaderOrWriterMessage(text)});
  } else {
    EXPECT_EQ(outcome->messages, std::vector<ShownMessage>{CompletionMessage()});
  }

  const std::string new_points = NewPoints();
  for (const NameAfter& name : c.names) {
    SCOPED_TRACE(name.name);
    const fs::path path = folder_ / name.name;
    switch (name.holds) {
      case Holds::NewPoints:
        EXPECT_EQ(Content(path), new_points);
        break;
      case Holds::OldContent:
        EXPECT_EQ(Content(path), kOld);
        break;
      case Holds::Nothing:
        EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
        break;
    }
  }
  // A link stays the link that the user made.
  EXPECT_EQ(fs::is_symlink(fs::symlink_status(output)), was_link);
  struct stat after {};
  if (c.owner || c.same_file) {
    ASSERT_EQ(::stat(output.c_str(), &after), 0);
  }
  if (c.owner) {
    EXPECT_EQ(after.st_uid, *c.owner);
  }
  if (c.same_file && had_file) {
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, before.st_nlink);
  }
  // No temporary file anywhere.
  for (const std::string& entry : Snapshot(folder_.Path())) {
    EXPECT_EQ(entry.find(".quorvane-"), std::string::npos) << entry;
  }
}

INSTANTIATE_TEST_SUITE_P(All, ReplaceTargetTest, testing::ValuesIn(kTargetCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvane::test_support
