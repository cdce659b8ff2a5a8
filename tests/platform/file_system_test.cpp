/*
 * Tests the system FileSystem on a Posix host. OpenForReading either reports why an open failed as
 * an OpenFailureCause or returns a ReadableFile that is held, so a second open of the same path
 * reports SharingViolation until Close. OpenForReplacing returns a ReplacementFile whose bytes
 * reach the target only on Commit; dropped uncommitted, it leaves the folder as it was.
 * OtherOpener plays another process holding a flock, which both opens report as a sharing
 * violation. Names are passed and looked up as raw bytes.
 */
#include "platform/file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>

#include "support/temp_folder.h"

namespace quorvane {
namespace {

using test_support::ReadAllBytes;
using test_support::TempFolder;
using test_support::WriteAllBytes;

// Views the text's characters as bytes without copying, for Write; the view lasts only as long as
// the text, here string literals.
std::span<const std::byte> AsBytes(std::string_view text) {
  return std::as_bytes(std::span<const char>(text.data(), text.size()));
}

// Holds a flock(2) on a file, as another copy of the converter or flock(1) would.
class OtherOpener {
 public:
  // Both steps are checked with EXPECT, so a failure is reported but the holder is still built.
  // LOCK_NB makes flock fail at once instead of waiting.
  explicit OtherOpener(const std::filesystem::path& path) : fd_(::open(path.c_str(), O_RDONLY)) {
    EXPECT_GE(fd_, 0);
    EXPECT_EQ(::flock(fd_, LOCK_EX | LOCK_NB), 0);
  }
  // Closing the descriptor releases the flock.
  ~OtherOpener() { ::close(fd_); }

 private:
  int fd_;
};

const FileSystem& files = SystemFileSystem();

TEST(FileSystemReading, OpenFailureCauses) {
  TempFolder folder;
  WriteAllBytes(folder / "locked.mem", "x");
  OtherOpener holder(folder / "locked.mem");

  struct Case {
    std::string path;
    OpenFailureCause cause;
  };
  // A path that runs through a regular file fails with ENOTDIR and is reported as NotFound, like a
  // missing folder. A folder itself, and a name component of 304 bytes, are reported as Other.
  const Case cases[] = {
      {(folder / "missing.mem").string(), OpenFailureCause::NotFound},
      {(folder / "missing" / "x.mem").string(), OpenFailureCause::NotFound},
      {(folder / "locked.mem" / "x.mem").string(), OpenFailureCause::NotFound},  // ENOTDIR
      {folder.Path().string(), OpenFailureCause::Other},                         // a folder
      {(folder / "locked.mem").string(), OpenFailureCause::SharingViolation},
      {folder.Path().string() + "/\x95\x5c.mem", OpenFailureCause::NotFound},  // bytes, no file
      {folder.Path().string() + "/" + std::string(300, 'a') + ".mem", OpenFailureCause::Other},
  };
  for (const Case& c : cases) {
    const OpenResult<ReadableFile> opened = files.OpenForReading(c.path);
    EXPECT_EQ(opened.file, nullptr) << c.path;
    EXPECT_EQ(opened.cause, c.cause) << c.path;
  }
}

// A name is the file system's bytes, whatever they are: UTF-8, or Shift-JIS from an old disk.
TEST(FileSystemReading, ReadsAFileByTheExactBytesOfItsNameAndHoldsItExclusively) {
  TempFolder folder;
  const std::string shift_jis_folder = folder.Path().string() + "/\x95\x5c\x83\x5c";  // 表ソ
  std::filesystem::create_directory(shift_jis_folder);
  WriteAllBytes(shift_jis_folder + "/東京.mem", "hello");
  const std::string path = shift_jis_folder + "/東京.mem";

  OpenResult<ReadableFile> opened = files.OpenForReading(path);
  ASSERT_NE(opened.file, nullptr);
  EXPECT_EQ(opened.file->Length(), 5u);
  std::array<std::byte, 8> buffer{};
  // The 8-byte buffer is larger than the 5-byte file, so the count returned is the file's length.
  EXPECT_EQ(opened.file->ReadFromStart(buffer), 5u);
  EXPECT_EQ(static_cast<char>(buffer[0]), 'h');

  // While the first handle is open, a second open is refused; after Close the path opens again.
  EXPECT_EQ(files.OpenForReading(path).cause, OpenFailureCause::SharingViolation);
  EXPECT_TRUE(opened.file->Close());
  EXPECT_NE(files.OpenForReading(path).file, nullptr);
}

// A plain read-only open of a FIFO with no writer blocks in POSIX, so returning at all, with a
// length of 0, is what this test checks.
TEST(FileSystemReading, AFifoDoesNotHangTheOpen) {
  TempFolder folder;
  ASSERT_EQ(::mkfifo((folder / "pipe.mem").c_str(), 0600), 0);
  OpenResult<ReadableFile> opened = files.OpenForReading((folder / "pipe.mem").string());
  ASSERT_NE(opened.file, nullptr);
  EXPECT_EQ(opened.file->Length(), 0u);
}

// A new name is held from the open, empty and locked, so that a second opener sees it in use;
// its content arrives whole on commit.
TEST(FileSystemReplacing, ANewFileIsHeldFromTheOpenAndGetsTheRightsOfAPlainCreate) {
  TempFolder folder;
  // With umask 022 a plain create gets 0666 & ~022 = 0644, the mode expected below; the old mask
  // is restored before the checks.
  const mode_t old_mask = ::umask(022);
  const std::string target = (folder / "out.pmf").string();
  {
    OpenResult<ReplacementFile> opened = files.OpenForReplacing(target);
    ASSERT_NE(opened.file, nullptr);
    EXPECT_EQ(files.OpenForReplacing(target).cause, OpenFailureCause::SharingViolation);
    EXPECT_TRUE(opened.file->Reserve(3));
    EXPECT_TRUE(opened.file->Write(AsBytes("abc")));
    // Written bytes are not visible at the target before Commit.
    EXPECT_EQ(std::filesystem::file_size(target), 0u);
    EXPECT_TRUE(opened.file->Commit());
  }
  ::umask(old_mask);
  // After Commit only the target exists, so no extra file is left in the folder.
  EXPECT_EQ(folder.Listing(), std::vector<std::string>{"out.pmf"});
  EXPECT_EQ(ReadAllBytes(target), (std::vector<unsigned char>{'a', 'b', 'c'}));
  struct stat info {};
  ASSERT_EQ(::stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0644u);
}

// Each handle is dropped without Commit: old.pmf keeps "old", and new.pmf never appears.
TEST(FileSystemReplacing, AnUncommittedFileLeavesNothingBehind) {
  TempFolder folder;
  WriteAllBytes(folder / "old.pmf", "old");
  {
    OpenResult<ReplacementFile> opened = files.OpenForReplacing((folder / "old.pmf").string());
    ASSERT_NE(opened.file, nullptr);
    opened.file->Write(AsBytes("new"));
  }
  {
    OpenResult<ReplacementFile> opened = files.OpenForReplacing((folder / "new.pmf").string());
    ASSERT_NE(opened.file, nullptr);
    opened.file->Write(AsBytes("new"));
  }
  EXPECT_EQ(folder.Listing(), std::vector<std::string>{"old.pmf"});
  EXPECT_EQ(ReadAllBytes(folder / "old.pmf"), (std::vector<unsigned char>{'o', 'l', 'd'}));
}

// Replacing through a symlink writes into the file it points at, leaves the link a link, and keeps
// the target's 0640 mode.
TEST(FileSystemReplacing, AReplacedFileKeepsItsRightsAndALinkKeepsPointingAtIt) {
  TempFolder folder;
  WriteAllBytes(folder / "real.pmf", "old");
  std::filesystem::permissions(folder / "real.pmf", std::filesystem::perms(0640));
  std::filesystem::create_symlink("real.pmf", folder / "link.pmf");

  OpenResult<ReplacementFile> opened = files.OpenForReplacing((folder / "link.pmf").string());
  ASSERT_NE(opened.file, nullptr);
  EXPECT_TRUE(opened.file->Write(AsBytes("new")));
  EXPECT_TRUE(opened.file->Commit());

  EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.pmf"));
  EXPECT_EQ(ReadAllBytes(folder / "real.pmf"), (std::vector<unsigned char>{'n', 'e', 'w'}));
  EXPECT_EQ(std::filesystem::status(folder / "real.pmf").permissions(),
            std::filesystem::perms(0640));
}

TEST(FileSystemReplacing, WritesTheFileOfTheExactBytesOfItsName) {
  TempFolder folder;
  // 表.pmf in Shift-JIS, and U+2212 beside the U+FF0D that CP932 would turn it into.
  const std::string names[] = {"\x95\x5c.pmf",
                               "\xe2\x88\x92"
                               "A.pmf"};
  // This file must stay untouched, showing that the U+2212 name was written as its own bytes and
  // not converted.
  WriteAllBytes(folder /
                    "\xef\xbc\x8d"
                    "A.pmf",
                "other");
  for (const std::string& name : names) {
    OpenResult<ReplacementFile> opened =
        files.OpenForReplacing(folder.Path().string() + "/" + name);
    ASSERT_NE(opened.file, nullptr) << name;
    EXPECT_TRUE(opened.file->Reserve(3));
    EXPECT_TRUE(opened.file->Write(AsBytes("new")));
    EXPECT_TRUE(opened.file->Commit());
  }
  EXPECT_EQ(folder.Listing(), (std::vector<std::string>{"\x95\x5c.pmf",
                                                        "\xe2\x88\x92"
                                                        "A.pmf",
                                                        "\xef\xbc\x8d"
                                                        "A.pmf"}));
  EXPECT_EQ(ReadAllBytes(folder / "\xef\xbc\x8d"
                                  "A.pmf"),
            (std::vector<unsigned char>{'o', 't', 'h', 'e', 'r'}));
}

TEST(FileSystemReplacing, OpenFailureCausesLeaveTheTargetAlone) {
  TempFolder folder;
  WriteAllBytes(folder / "locked.pmf", "old");
  OtherOpener holder(folder / "locked.pmf");
  std::filesystem::create_directory(folder / "dir.pmf");

  struct Case {
    std::string path;
    OpenFailureCause cause;
  };
  // The empty path is reported as NotFound.
  const Case cases[] = {
      {(folder / "locked.pmf").string(), OpenFailureCause::SharingViolation},
      {(folder / "missing" / "x.pmf").string(), OpenFailureCause::NotFound},
      {(folder / "dir.pmf").string(), OpenFailureCause::Other},
      {"", OpenFailureCause::NotFound},
  };
  for (const Case& c : cases) {
    const OpenResult<ReplacementFile> opened = files.OpenForReplacing(c.path);
    EXPECT_EQ(opened.file, nullptr) << c.path;
    EXPECT_EQ(opened.cause, c.cause) << c.path;
  }
  // No case created a file or changed the locked one.
  EXPECT_EQ(folder.Listing(), (std::vector<std::string>{"dir.pmf", "locked.pmf"}));
  EXPECT_EQ(ReadAllBytes(folder / "locked.pmf"), (std::vector<unsigned char>{'o', 'l', 'd'}));
}

}  // namespace
}  // namespace quorvane
