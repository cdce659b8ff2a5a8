/*
 * Checks MemFile's state before and after reading. A new or cleared MemFile holds the blank
 * 10,804-byte image. Read copies a file byte for byte and counts the entries whose present byte is
 * non-zero, and the result does not depend on the header, the file's name or a close error. Most
 * tests go through LoadImage, while the close-error test hands a ScriptedFileSystem to the MemFile
 * constructor.
 */
#include "memfile/mem_file.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "loaded_image.h"
#include "support/cp932_literal.h"
#include "support/mem_image_builder.h"
#include "support/recording_message_sink.h"
#include "support/scripted_file_system.h"
#include "support/temp_folder.h"

namespace quorvane {
namespace {

using test_support::ImageBytes;
using test_support::LoadImage;
using test_support::MemImageBuilder;
using test_support::RecordingMessageSink;
using test_support::TempFolder;

// What every entry of a cleared image holds, written out by offset.
std::array<std::uint8_t, 108> BlankEntry() {
  // Every offset not set here stays zero.
  std::array<std::uint8_t, 108> entry{};
  entry[7] = 0x0C;
  for (int k = 70; k <= 78; ++k) entry[k] = 0xFF;
  entry[79] = 0x1F;
  entry[80] = 0x00;
  entry[81] = 0x10;
  for (int k = 82; k <= 88; ++k) entry[k] = 0xFF;
  return entry;
}

void ExpectBlank(const MemFile& mem) {
  const std::vector<std::uint8_t> image = ImageBytes(mem);
  // The image is a 4-byte header followed by 100 entries of 108 bytes, 4 + 100 × 108 = 10,804, so
  // entry i starts at 4 + 108 × i.
  ASSERT_EQ(image.size(), 10'804u);
  EXPECT_EQ(std::vector<std::uint8_t>(image.begin(), image.begin() + 4),
            std::vector<std::uint8_t>(4, 0));
  const std::array<std::uint8_t, 108> blank = BlankEntry();
  for (int i = 0; i < 100; ++i) {
    SCOPED_TRACE(i);
    const auto first = image.begin() + 4 + 108 * i;
    EXPECT_TRUE(std::equal(blank.begin(), blank.end(), first));
    EXPECT_FALSE(mem.IsPresent(i));
    EXPECT_EQ(mem.NameText(i), "");
    EXPECT_EQ(mem.ExtraText(i), "");
    EXPECT_EQ(mem.DigitText(i), "");
    EXPECT_EQ(mem.LongitudeUnits(i), 0u);
    EXPECT_EQ(mem.LatitudeUnits(i), 0u);
  }
  // Both counts are zero although each blank entry holds non-zero bytes, so those bytes of the
  // pattern never make an entry present.
  EXPECT_EQ(mem.EntryCount(), 0);
  EXPECT_EQ(mem.CountPresent(), 0);
}

TEST(MemFileState, StartsWithTheBlankEntryPattern) {
  const MemFile mem;
  ExpectBlank(mem);
}

TEST(MemFileState, ClearForgetsALoadedFile) {
  TempFolder folder;
  MemFile mem;
  MemImageBuilder image;
  // Byte(0, 0x55) changes the header, so the check after Clear shows that the header also goes
  // back to four zero bytes.
  image.Present(0).Present(1).Name(0, "NAME").Byte(0, 0x55);
  LoadImage(mem, image, folder);
  ASSERT_EQ(mem.EntryCount(), 2);

  mem.Clear();
  ExpectBlank(mem);
}

TEST(MemFileRead, CopiesTheFileByteForByte) {
  TempFolder folder;
  MemImageBuilder image;
  // Offset × 7 + 3 wraps modulo 256, and because 7 is odd any two offsets less than 256 apart get
  // different values, so a byte copied from a shifted position shows as a mismatch.
  for (std::size_t offset = 0; offset < MemImageBuilder::kFileSize; ++offset) {
    image.Byte(offset, static_cast<std::uint8_t>(offset * 7 + 3));
  }
  MemFile mem;
  LoadImage(mem, image, folder);
  EXPECT_EQ(ImageBytes(mem), image.Bytes());
}

struct CountCase {
  const char* label;
  std::vector<std::pair<int, std::uint8_t>> presence;  // entry, present byte
  int count;
  int after_gap;  // present entries after the first blank one
};

// EntryCount and CountPresent both count the run of present entries from entry 0 up to the first
// blank one, and CountPresentAfterGap counts the present entries after it. In "two gaps" entry 1
// is blank, so the count is 1, and entries 2, 4 and 99 make 3.
TEST(MemFileRead, CountsLeadingPresentEntriesAndThoseAfterTheGap) {
  std::vector<std::pair<int, std::uint8_t>> all_present;
  std::vector<std::pair<int, std::uint8_t>> all_but_first;
  std::vector<std::pair<int, std::uint8_t>> all_but_last;
  for (int i = 0; i < 100; ++i) {
    all_present.emplace_back(i, 1);
    if (i != 0) all_but_first.emplace_back(i, 1);
    if (i != 99) all_but_last.emplace_back(i, 1);
  }
  const CountCase cases[] = {
      {"none", {}, 0, 0},
      {"gap after two", {{0, 1}, {1, 1}, {3, 1}}, 2, 1},
      {"two gaps", {{0, 1}, {2, 1}, {4, 0x80}, {99, 1}}, 1, 3},
      {"any non-zero byte", {{0, 0x01}, {1, 0x80}, {2, 0xFF}}, 3, 0},
      {"entry 0 empty", all_but_first, 0, 99},
      {"all but the last", all_but_last, 99, 0},
      {"all", all_present, 100, 0},
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.label);
    TempFolder folder;
    MemImageBuilder image;
    for (const auto& [entry, value] : c.presence) image.Present(entry, value);
    MemFile mem;
    LoadImage(mem, image, folder);
    EXPECT_EQ(mem.EntryCount(), c.count);
    EXPECT_EQ(mem.CountPresent(), c.count);
    EXPECT_EQ(mem.CountPresentAfterGap(), c.after_gap);
    for (const auto& [entry, value] : c.presence) EXPECT_TRUE(mem.IsPresent(entry)) << entry;
  }
}

// Every present byte is non-zero, so all 100 entries count, and the 0xFF header is read without a
// message.
TEST(MemFileRead, FileOfOnlyFfBytesHasAHundredEntries) {
  TempFolder folder;
  test_support::WriteAllBytes(folder / "ff.mem", std::string(10'804, '\xFF'));
  MemFile mem;
  RecordingMessageSink sink;
  ASSERT_EQ(mem.Read((folder / "ff.mem").string(), sink), 0);
  EXPECT_EQ(mem.EntryCount(), 100);
  EXPECT_TRUE(sink.messages.empty());
}

// Entry 0 of the second image is blank, so the count falls from 3 to 0 although entries 1 to 99
// are present, and the whole image is replaced rather than merged.
TEST(MemFileRead, EmptyFirstEntryGivesNoEntriesAfterAnEarlierFile) {
  TempFolder folder;
  MemFile mem;
  LoadImage(mem, MemImageBuilder().Present(0).Present(1).Present(2), folder, "first.mem");
  ASSERT_EQ(mem.EntryCount(), 3);

  MemImageBuilder second;
  for (int i = 1; i < 100; ++i) second.Present(i);
  LoadImage(mem, second, folder, "second.mem");
  EXPECT_EQ(mem.EntryCount(), 0);
  EXPECT_EQ(ImageBytes(mem), second.Bytes());
}

TEST(MemFileRead, HeaderBytesDoNotMatter) {
  TempFolder folder;
  for (const std::uint8_t header : {0x00, 0x01, 0x80, 0xFF}) {
    SCOPED_TRACE(static_cast<int>(header));
    MemImageBuilder image;
    image.Present(0).Present(1).Longitude(0, {0x1E, 0xB5, 0x68, 0x80});
    // Offsets 0 to 3 lie before the first entry at offset 4, so overwriting them leaves both
    // present bytes and entry 0's longitude as set.
    for (std::size_t k = 0; k < 4; ++k) image.Byte(k, header);
    MemFile mem;
    LoadImage(mem, image, folder);
    EXPECT_EQ(mem.EntryCount(), 2);
    EXPECT_EQ(mem.LongitudeDms(0), "139.45.30.500");
  }
}

// The caller tests the name's type once (ConversionRun, the converter's dump); the reader judges
// a file by its length alone, and the names reach the file system unchanged.
TEST(MemFileRead, JudgesAFileByItsLengthNotByItsName) {
  TempFolder folder;
  for (const char* name : {"route.mem", "ROUTE.MEM", "Route.Mem", "route.txt", "route"}) {
    SCOPED_TRACE(name);
    MemFile mem;
    LoadImage(mem, MemImageBuilder().Present(0), folder, name);
    EXPECT_EQ(mem.EntryCount(), 1);
  }
}

// 表 and ソ end in byte 0x5C in Shift-JIS; a name is the file system's own: on Linux its bytes,
// UTF-8 or Shift-JIS, on Windows CP932.
TEST(MemFileRead, ReadsFromFolderWhoseNameEndsIn5C) {
  TempFolder folder;
#ifdef _WIN32
  const std::filesystem::path names[] = {u8"表/ソ.mem"};
#else
  // 0x5C is the ASCII backslash, so the path must reach the file system without being split or
  // changed at those trail bytes.
  const std::filesystem::path names[] = {"表/ソ.mem", "\x95\x5c/\x83\x5c.mem"};
#endif
  for (const std::filesystem::path& name : names) {
    const std::filesystem::path on_disk = folder / name;
    std::filesystem::create_directory(on_disk.parent_path());
    MemImageBuilder().Present(0).Present(1).WriteTo(on_disk);

    MemFile mem;
    RecordingMessageSink sink;
    ASSERT_EQ(mem.Read(test_support::NativeName(on_disk), sink), 0) << name;
    EXPECT_EQ(mem.EntryCount(), 2);
    EXPECT_TRUE(sink.messages.empty());
  }
}

// Every byte has arrived when the close reports an error, so the read stands.
TEST(MemFileRead, CloseErrorAfterACompleteReadKeepsTheFile) {
  TempFolder folder;
  test_support::ScriptedFileSystem files;
  // Only closing the reader fails; Read must still return 0, report nothing and keep the whole
  // image.
  files.fail_reader_close = true;
  const MemImageBuilder image = MemImageBuilder().Present(0).Name(0, "ABC");
  const std::string path = image.WriteTo(folder / "points.mem").string();

  MemFile mem(files);
  RecordingMessageSink sink;
  EXPECT_EQ(mem.Read(path, sink), 0);
  EXPECT_TRUE(sink.messages.empty());
  EXPECT_EQ(mem.EntryCount(), 1);
  EXPECT_EQ(ImageBytes(mem), image.Bytes());
}

}  // namespace
}  // namespace quorvane
