// The Windows file layer on a real file system (run under Wine by the test command).

#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <filesystem>
#include <string>

#include "platform/file_system.h"
#include "platform/wide_text.h"
#include "support/held_file.h"
#include "support/temp_folder.h"

namespace quorvane {
namespace {

using test_support::HeldFile;
using test_support::IsHeldByAnother;
using test_support::ReadAllBytes;
using test_support::TempFolder;
using test_support::WriteAllBytes;

// The real Windows file layer that every test drives. Each test makes its files in its own
// TempFolder.
const FileSystem& files = SystemFileSystem();

// Converts a test path into the CP932 bytes that the layer takes. A path with no exact CP932 form
// fails the current test and gives an empty name.
std::string Cp932(const std::filesystem::path& path) {
  const std::optional<std::string> name = WideToCp932(path.wstring());
  EXPECT_TRUE(name) << path;
  return name.value_or("");
}

// A view over the bytes of `text`, with no copy. The text must outlive the span; the literals used
// here do.
std::span<const std::byte> AsBytes(std::string_view text) {
  return std::as_bytes(std::span<const char>(text.data(), text.size()));
}

// Every case must fail to open, with the given cause. A path that runs through a file
// ("plain.mem\x.mem") counts as NotFound, not Other. An empty path is NotFound as well.
TEST(WindowsFileSystemReading, OpenFailureCauses) {
  TempFolder folder;
  WriteAllBytes(folder / "held.mem", "x");
  WriteAllBytes(folder / "plain.mem", "x");
  // Keeps held.mem open for the whole loop, so its case sees a sharing violation.
  const HeldFile holder(folder / "held.mem");
  ASSERT_TRUE(holder.Held());

  struct Case {
    std::string path;
    OpenFailureCause cause;
  };
  const std::string base = Cp932(folder.Path());
  const Case cases[] = {
      {base + "\\missing.mem", OpenFailureCause::NotFound},
      {base + "\\missing\\x.mem", OpenFailureCause::NotFound},
      {base + "\\plain.mem\\x.mem", OpenFailureCause::NotFound},
      {base, OpenFailureCause::Other},  // a folder
      {base + "\\held.mem", OpenFailureCause::SharingViolation},
      {base + "\\\x93", OpenFailureCause::Other},          // no CP932 character
      {base + "\\\xED\x40.mem", OpenFailureCause::Other},  // a duplicate spelling
      {"", OpenFailureCause::NotFound},
  };
  for (const Case& c : cases) {
    const OpenResult<ReadableFile> opened = files.OpenForReading(c.path);
    EXPECT_EQ(opened.file, nullptr) << c.path;
    EXPECT_EQ(opened.cause, c.cause) << c.path;
  }
}

// The second bytes of 表 and ソ are 0x5C, the byte of a backslash. Opening the file through this
// folder shows that the path is split by characters, not byte by byte.
TEST(WindowsFileSystemReading, ReadsACp932NameAndSharesItWithNoOne) {
  TempFolder folder;
  std::filesystem::create_directory(folder / L"\u8868\u30BD");  // 表ソ, second bytes 0x5C
  const std::filesystem::path file = folder / L"\u8868\u30BD" / L"\u6771\u4EAC.mem";
  WriteAllBytes(file, "hello");
  const std::string path = Cp932(file);

  OpenResult<ReadableFile> opened = files.OpenForReading(path);
  ASSERT_NE(opened.file, nullptr);
  EXPECT_EQ(opened.file->Length(), 5u);
  std::array<std::byte, 8> buffer{};
  EXPECT_EQ(opened.file->ReadFromStart(buffer), 5u);
  EXPECT_EQ(static_cast<char>(buffer[0]), 'h');
  // ReadFromStart reads from offset 0 on each call, so a second read gives the same 5 bytes.
  EXPECT_EQ(opened.file->ReadFromStart(buffer), 5u);  // from the start again

  // Neither this program nor another one may open it while it is read.
  EXPECT_EQ(files.OpenForReading(path).cause, OpenFailureCause::SharingViolation);
  // The open handle shares nothing, so an outside opener is refused too. Close must release it.
  EXPECT_TRUE(IsHeldByAnother(file));
  EXPECT_TRUE(opened.file->Close());
  EXPECT_FALSE(IsHeldByAnother(file));
}

TEST(WindowsFileSystemReading, NameLongerThanTheClassicLimit) {
  TempFolder folder;
  std::filesystem::path deep = folder.Path();
  // Four folders of 80 letters ('a' to 'd'). Even without the temporary base they make 324
  // characters, which is more than MAX_PATH (260).
  for (int i = 0; i < 4; ++i) deep /= std::wstring(80, L'a' + i);
  std::filesystem::create_directories(deep);
  const std::filesystem::path file = deep / L"\u6771\u4EAC.mem";
  ASSERT_GT(file.wstring().size(), std::size_t{MAX_PATH});

  // Both the replacing write and the read back must reach a path of this length.
  OpenResult<ReplacementFile> written = files.OpenForReplacing(Cp932(file));
  ASSERT_NE(written.file, nullptr);
  ASSERT_TRUE(written.file->Write(AsBytes("long")));
  ASSERT_TRUE(written.file->Commit());

  OpenResult<ReadableFile> opened = files.OpenForReading(Cp932(file));
  ASSERT_NE(opened.file, nullptr);
  EXPECT_EQ(opened.file->Length(), 4u);
}

// A new point file is made empty and held at the open, as on Linux: the name is taken, and no
// one else can open it, before the content is complete.
TEST(WindowsFileSystemReplacing, NewFileIsHeldEmptyUntilTheCommitFillsIt) {
  TempFolder folder;
  const std::filesystem::path target = folder / L"\u8868.pmf";
  OpenResult<ReplacementFile> opened = files.OpenForReplacing(Cp932(target));
  ASSERT_NE(opened.file, nullptr);
  ASSERT_TRUE(opened.file->Write(AsBytes("new ")));
  ASSERT_TRUE(opened.file->Write(AsBytes("content")));
  EXPECT_TRUE(std::filesystem::exists(target));
  // The writes so far go elsewhere, so the name exists but stays empty until Commit.
  EXPECT_EQ(std::filesystem::file_size(target), 0u);
  EXPECT_TRUE(IsHeldByAnother(target));
  ASSERT_TRUE(opened.file->Commit());

  EXPECT_EQ(ReadAllBytes(target),
            std::vector<unsigned char>({'n', 'e', 'w', ' ', 'c', 'o', 'n', 't', 'e', 'n', 't'}));
  // No temporary file is left after the commit.
  EXPECT_EQ(folder.Listing().size(), 1u);
  // The temporary file is hidden, but the committed file must not take that bit.
  EXPECT_EQ(::GetFileAttributesW(target.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
  EXPECT_FALSE(IsHeldByAnother(target));
}

// Two conversions into the same new file at once: the second is refused as a sharing violation
// instead of both succeeding, one after the other both succeed.
TEST(WindowsFileSystemReplacing, NewFileBeingMadeIsASharingViolation) {
  TempFolder folder;
  const std::string target = Cp932(folder / "new.pmf");
  OpenResult<ReplacementFile> first = files.OpenForReplacing(target);
  ASSERT_NE(first.file, nullptr);
  // While the first replacement is open, the same name is refused, not shared.
  const OpenResult<ReplacementFile> second = files.OpenForReplacing(target);
  EXPECT_EQ(second.file, nullptr);
  EXPECT_EQ(second.cause, OpenFailureCause::SharingViolation);
  ASSERT_TRUE(first.file->Write(AsBytes("first")));
  ASSERT_TRUE(first.file->Commit());

  // Once the first is committed, a new replacement of the same name succeeds and its content wins.
  OpenResult<ReplacementFile> third = files.OpenForReplacing(target);
  ASSERT_NE(third.file, nullptr);
  ASSERT_TRUE(third.file->Write(AsBytes("third")));
  ASSERT_TRUE(third.file->Commit());
  EXPECT_EQ(ReadAllBytes(folder / "new.pmf"),
            std::vector<unsigned char>({'t', 'h', 'i', 'r', 'd'}));
  EXPECT_EQ(folder.Listing(), std::vector<std::string>{"new.pmf"});
}

// The new content takes the replaced file's attributes: a hidden file stays hidden, a plain one
// does not become hidden like the temporary file it was written to (Wine's ReplaceFileW is a
// plain rename).
TEST(WindowsFileSystemReplacing, ReplacedFileKeepsItsAttributes) {
  // One pass for a plain file and one for a hidden one, each in a fresh folder.
  for (const DWORD attributes :
       {DWORD{FILE_ATTRIBUTE_ARCHIVE}, DWORD{FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN}}) {
    TempFolder folder;
    const std::filesystem::path target = folder / "old.pmf";
    WriteAllBytes(target, "old");
    ASSERT_TRUE(::SetFileAttributesW(target.c_str(), attributes));

    OpenResult<ReplacementFile> opened = files.OpenForReplacing(Cp932(target));
    ASSERT_NE(opened.file, nullptr);
    // Held without sharing while the new content is made.
    EXPECT_TRUE(IsHeldByAnother(target));
    ASSERT_TRUE(opened.file->Write(AsBytes("replaced")));
    ASSERT_TRUE(opened.file->Commit());

    EXPECT_EQ(ReadAllBytes(target),
              std::vector<unsigned char>({'r', 'e', 'p', 'l', 'a', 'c', 'e', 'd'}));
    // Only the hidden bit is compared. It must match the bit the target had before the
    // replacement.
    EXPECT_EQ(::GetFileAttributesW(target.c_str()) & FILE_ATTRIBUTE_HIDDEN,
              attributes & FILE_ATTRIBUTE_HIDDEN)
        << attributes;
    EXPECT_EQ(folder.Listing(), std::vector<std::string>{"old.pmf"});
    EXPECT_FALSE(IsHeldByAnother(target));
  }
}

// Leaving each block destroys a ReplacementFile without Commit.
TEST(WindowsFileSystemReplacing, UncommittedReplacementLeavesTheTargetAndNothingElse) {
  TempFolder folder;
  const std::filesystem::path target = folder / "old.pmf";
  WriteAllBytes(target, "old");
  {
    // The old target must keep "old" after this uncommitted write.
    OpenResult<ReplacementFile> opened = files.OpenForReplacing(Cp932(target));
    ASSERT_NE(opened.file, nullptr);
    ASSERT_TRUE(opened.file->Write(AsBytes("half")));
  }
  {
    // The new name is made empty at the open. The listing below shows that it is gone once the
    // file is destroyed uncommitted.
    OpenResult<ReplacementFile> opened = files.OpenForReplacing(Cp932(folder / "new.pmf"));
    ASSERT_NE(opened.file, nullptr);
  }
  EXPECT_EQ(ReadAllBytes(target), std::vector<unsigned char>({'o', 'l', 'd'}));
  EXPECT_EQ(folder.Listing(), std::vector<std::string>{"old.pmf"});
}

// Each failing open must leave the folder as it was set up.
TEST(WindowsFileSystemReplacing, OpenFailureCausesTouchNothing) {
  TempFolder folder;
  WriteAllBytes(folder / "held.pmf", "held");
  WriteAllBytes(folder / "readonly.pmf", "readonly");
  // A read-only target is refused as AccessDenied, not replaced.
  ASSERT_TRUE(::SetFileAttributesW((folder / "readonly.pmf").c_str(), FILE_ATTRIBUTE_READONLY));
  std::filesystem::create_directory(folder / "dir.pmf");
  const HeldFile holder(folder / "held.pmf");
  ASSERT_TRUE(holder.Held());

  struct Case {
    std::string path;
    OpenFailureCause cause;
  };
  const std::string base = Cp932(folder.Path());
  const Case cases[] = {
      {base + "\\held.pmf", OpenFailureCause::SharingViolation},
      {base + "\\readonly.pmf", OpenFailureCause::AccessDenied},
      {base + "\\missing\\x.pmf", OpenFailureCause::NotFound},
      {base + "\\dir.pmf", OpenFailureCause::Other},
      {base + "\\\xED\x40.pmf", OpenFailureCause::Other},  // refused before anything is made
      {"", OpenFailureCause::NotFound},
  };
  for (const Case& c : cases) {
    const OpenResult<ReplacementFile> opened = files.OpenForReplacing(c.path);
    EXPECT_EQ(opened.file, nullptr) << c.path;
    EXPECT_EQ(opened.cause, c.cause) << c.path;
  }
  // Only the three entries made above remain: no temporary file and no new name.
  EXPECT_EQ(folder.Listing(), (std::vector<std::string>{"dir.pmf", "held.pmf", "readonly.pmf"}));
  // The read-only file still holds its 8 bytes, "readonly".
  EXPECT_EQ(ReadAllBytes(folder / "readonly.pmf").size(), 8u);
  ::SetFileAttributesW((folder / "readonly.pmf").c_str(), FILE_ATTRIBUTE_NORMAL);
}

}  // namespace
}  // namespace quorvane
