// KMZ archives as Google My Maps and Google Earth save them, and archives that are cut short,
// encrypted, in a form that is not read, or made to unpack to far more than they hold.
#include "formats/kmz/kmz_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/kmz/zip_archive.h"
#include "support/english_words.h"
#include "support/zip_builder.h"

namespace quorvane {
namespace {

using test_support::ZipBytes;
using test_support::ZipMember;

// What My Maps puts into doc.kml: a Document with styles, a Folder per layer, descriptions as
// CDATA, and icons that point into the archive's images/ folder.
constexpr std::string_view kMyMapsKml = R"(<?xml version="1.0" encoding="UTF-8"?>
<kml xmlns="http://www.opengis.net/kml/2.2">
  <Document>
    <name>東京の旅</name>
    <Style id="icon-1899-0288D1-normal">
      <IconStyle><Icon><href>images/icon-1.png</href></Icon></IconStyle>
    </Style>
    <Folder>
      <name>名所</name>
      <Placemark>
        <name>東京タワー</name>
        <description><![CDATA[港区芝公園4-2-8]]></description>
        <styleUrl>#icon-1899-0288D1</styleUrl>
        <Point><coordinates>139.7454329,35.6585805,0</coordinates></Point>
      </Placemark>
      <Placemark>
        <name>浅草寺</name>
        <Point><coordinates>
            139.7966553,35.7147651,0
          </coordinates></Point>
      </Placemark>
      <Placemark>
        <name>散歩道</name>
        <LineString><coordinates>139.7,35.6,0 139.8,35.7,0</coordinates></LineString>
      </Placemark>
    </Folder>
  </Document>
</kml>
)";

std::string MyMapsKmz() {
  const std::vector<ZipMember> members = {
      {.name = "doc.kml", .bytes = std::string(kMyMapsKml)},
      {.name = "images/", .bytes = "", .deflated = false},
      {.name = "images/icon-1.png", .bytes = "\x89PNG\r\n\x1a\n" + std::string(300, '\x01')},
  };
  return ZipBytes(members);
}

TEST(KmzReader, ReadsTheDocumentOfAMyMapsArchiveWithItsImages) {
  const ImportResult result = ReadKmz(MyMapsKmz());
  ASSERT_EQ(result.failure, ImportFailure::None) << Why(result);
  ASSERT_EQ(result.points.size(), 2u);
  EXPECT_EQ(result.points[0].name, "\xE6\x9D\xB1\xE4\xBA\xAC\xE3\x82\xBF\xE3\x83\xAF\xE3\x83\xBC");
  EXPECT_EQ(result.points[0].extra_text, "港区芝公園4-2-8");
  EXPECT_DOUBLE_EQ(result.points[0].position.longitude, 139.7454329);
  EXPECT_DOUBLE_EQ(result.points[0].position.latitude, 35.6585805);
  EXPECT_EQ(result.points[1].name, "浅草寺");
  EXPECT_EQ(result.points[1].extra_text, "");
  ASSERT_EQ(result.notices.size(), 1u);
  EXPECT_EQ(result.notices[0].code, DiagnosticCode{NoticeKind::NotAPoint});
}

// Google Earth takes doc.kml, else the first KML at the root; a KML in a folder is none of them.
TEST(KmzReader, TakesDocKmlElseTheFirstKmlAtTheRoot) {
  const std::string one = R"(<kml><Placemark><name>)";
  const auto kml = [&](std::string_view name) {
    return one + std::string(name) + "</name><Point><coordinates>139.7,35.6</coordinates>" +
           "</Point></Placemark></kml>";
  };
  struct Case {
    std::string_view label;
    std::vector<ZipMember> members;
    std::string_view taken;
  };
  const Case cases[] = {
      {"doc.kml after another",
       {{.name = "other.kml", .bytes = kml("other")}, {.name = "doc.kml", .bytes = kml("doc")}},
       "doc"},
      {"first at the root",
       {{.name = "layers/deep.kml", .bytes = kml("deep")},
        {.name = "Places.KML", .bytes = kml("places")},
        {.name = "second.kml", .bytes = kml("second")}},
       "places"},
      {"stored, not deflated",
       {{.name = "doc.kml", .bytes = kml("stored"), .deflated = false}},
       "stored"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const ImportResult result = ReadKmz(ZipBytes(c.members));
    ASSERT_EQ(result.failure, ImportFailure::None) << Why(result);
    ASSERT_EQ(result.points.size(), 1u);
    EXPECT_EQ(result.points[0].name, c.taken);
  }
}

// Sets the 16-bit field of the end record at `at` (counted from the record's start).
std::string WithEndField(std::string archive, std::size_t at, std::uint16_t value) {
  const std::size_t end = archive.size() - 22;
  archive[end + at] = static_cast<char>(value & 0xFF);
  archive[end + at + 1] = static_cast<char>(value >> 8);
  return archive;
}

TEST(KmzReader, RefusesWhatItCannotReadSayingWhy) {
  const std::string good = MyMapsKmz();
  const std::string zeros(1 << 20, '\0');
  std::string damaged = ZipBytes(std::vector<ZipMember>{
      {.name = "doc.kml", .bytes = std::string(kMyMapsKml), .deflated = false}});
  damaged[200] = static_cast<char>(damaged[200] ^ 0x20);
  // The KML reader stops at the broken tag, long before the damage: the entry is read on.
  std::string damaged_later = ZipBytes(std::vector<ZipMember>{
      {.name = "doc.kml", .bytes = "<kml>\n<\n" + std::string(200000, ' '), .deflated = false}});
  damaged_later[150000] = static_cast<char>(damaged_later[150000] ^ 0x20);
  struct Case {
    std::string_view label;
    std::string archive;
    ImportFailure failure;
    std::string_view said;
  };
  const Case cases[] = {
      {"cut short", good.substr(0, good.size() / 2), ImportFailure::Unreadable,
       "truncated ZIP archive: the end of its central directory is missing"},
      {"cut in its directory", good.substr(0, good.size() - 40) + good.substr(good.size() - 22),
       ImportFailure::Unreadable, "truncated ZIP archive: its central directory lies beyond"},
      {"no archive", "<kml></kml>", ImportFailure::Unreadable, "no ZIP archive"},
      // Refused from its first bytes, though a whole archive follows them.
      {"an archive after other bytes", "MZ" + good, ImportFailure::Unreadable, "no ZIP archive"},
      {"no KML",
       ZipBytes(std::vector<ZipMember>{{.name = "images/icon-1.png", .bytes = "png"},
                                       {.name = "layers/doc.kml", .bytes = "<kml/>"}}),
       ImportFailure::NotThisFormat, "holds no KML at its root (doc.kml)"},
      {"encrypted", ZipBytes(std::vector<ZipMember>{{.name = "doc.kml", .bytes = "x", .flags = 1}}),
       ImportFailure::Unreadable, "entry \"doc.kml\" is encrypted"},
      {"AES", ZipBytes(std::vector<ZipMember>{{.name = "doc.kml", .bytes = "x", .method = 99}}),
       ImportFailure::Unreadable, "entry \"doc.kml\" is encrypted"},
      {"bzip2", ZipBytes(std::vector<ZipMember>{{.name = "doc.kml", .bytes = "x", .method = 12}}),
       ImportFailure::Unreadable, "entry \"doc.kml\" is compressed by method 12"},
      {"ZIP64", WithEndField(good, 10, 0xFFFF), ImportFailure::Unreadable, "a ZIP64 archive"},
      {"multi-part", WithEndField(good, 4, 1), ImportFailure::Unreadable,
       "one part of a multi-part ZIP archive"},
      {"declares 100 MiB",
       ZipBytes(std::vector<ZipMember>{
           {.name = "doc.kml", .bytes = "<kml/>", .declared_size = 100 << 20}}),
       ImportFailure::Unreadable, "unpacks to 100 MiB, more than 64 MiB (refused as a ZIP bomb)"},
      {"declares 4 GiB",
       ZipBytes(std::vector<ZipMember>{
           {.name = "doc.kml", .bytes = "<kml/>", .declared_size = 0xFFFFFFFE}}),
       ImportFailure::Unreadable, "more than 64 MiB (refused as a ZIP bomb)"},
      {"a thousand to one", ZipBytes(std::vector<ZipMember>{{.name = "doc.kml", .bytes = zeros}}),
       ImportFailure::Unreadable, "more than 200 times its packed size (refused as a ZIP bomb)"},
      {"understates its size",
       ZipBytes(std::vector<ZipMember>{{.name = "doc.kml", .bytes = zeros, .declared_size = 1000}}),
       ImportFailure::Unreadable, "unpacks to more than its header says"},
      {"overstates its size",
       ZipBytes(std::vector<ZipMember>{
           {.name = "doc.kml", .bytes = std::string(kMyMapsKml), .declared_size = 1000}}),
       ImportFailure::Unreadable, "it unpacks to another size than its header says"},
      {"damaged data", damaged, ImportFailure::Unreadable, "its checksum (CRC-32) does not match"},
      {"damaged after a broken KML", damaged_later, ImportFailure::Unreadable,
       "its checksum (CRC-32) does not match"},
      {"broken KML",
       ZipBytes(std::vector<ZipMember>{{.name = "doc.kml", .bytes = "<kml>\n<Placemark>"}}),
       ImportFailure::Unreadable, "doc.kml: line "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const ImportResult result = ReadKmz(c.archive);
    EXPECT_EQ(result.failure, c.failure);
    EXPECT_NE(Why(result).find(c.said), std::string::npos) << Why(result);
    EXPECT_EQ(Why(result).find('\n'), std::string::npos) << Why(result);
    EXPECT_TRUE(result.points.empty());
  }
}

// The bound holds while the data is inflated, whatever the header says: never more than the
// declared size, itself within the limits, (and one byte) is held, so memory stays bounded by
// design.
TEST(ZipArchive, StopsInflatingAtTheLimitWhateverTheHeaderSays) {
  const std::string text(300000, 'a');
  const std::string archive =
      ZipBytes(std::vector<ZipMember>{{.name = "doc.kml", .bytes = text, .declared_size = 10}});
  const ZipDirectory directory = ReadZipDirectory(archive);
  ASSERT_TRUE(directory.Read());
  ASSERT_EQ(directory.entries.size(), 1u);
  const ZipContent refused =
      ReadZipEntry(archive, directory.entries[0], {.most_bytes = 4096, .most_ratio = 1000000});
  EXPECT_FALSE(refused.bytes);
  ASSERT_TRUE(refused.failure);
  EXPECT_EQ(refused.failure->code, DiagnosticCode{ReadProblem::ZipEntryInflatesMore});

  const std::string honest =
      ZipBytes(std::vector<ZipMember>{{.name = "doc.kml", .bytes = text.substr(0, 4096)}});
  const ZipDirectory honest_directory = ReadZipDirectory(honest);
  ASSERT_TRUE(honest_directory.Read());
  const ZipContent taken = ReadZipEntry(honest, honest_directory.entries[0],
                                        {.most_bytes = 4096, .most_ratio = 1000000});
  ASSERT_TRUE(taken.bytes);
  EXPECT_EQ(*taken.bytes, text.substr(0, 4096));
}

TEST(ZipArchive, ShowsAnEntryNameThatIsNoUtf8Readably) {
  EXPECT_EQ(ShownEntryName("doc.kml"), "doc.kml");
  EXPECT_EQ(ShownEntryName("\x93\x8C\x8B\x9E.kml"), "????.kml");
  EXPECT_EQ(ShownEntryName("a\nb.kml"), "a?b.kml");
  EXPECT_EQ(ShownEntryName("東京.kml"), "東京.kml");
}

// An archive as a file gives it, `piece` bytes at a time, counting how often it is read from its
// start.
DocumentSource InPieces(std::string_view archive, std::size_t piece, int& readings) {
  return [archive, piece, &readings]() -> ByteSource {
    ++readings;
    return [rest = archive, piece](std::span<char> buffer) mutable {
      const std::size_t size = std::min({buffer.size(), rest.size(), piece});
      std::copy_n(rest.data(), size, buffer.data());
      rest.remove_prefix(size);
      return size;
    };
  };
}

// The central directory is looked for in the archive's last 64 KiB, which the first reading
// keeps; one that begins before them, behind the longest comment or because it lists many
// entries, is read in a reading of its own. Either way, in pieces of any size, the archive gives
// what it gives read whole.
TEST(KmzReader, FindsTheDirectoryInTheTailOrBeforeIt) {
  std::string commented = MyMapsKmz();
  commented = WithEndField(commented, 20, 0xFFFF) + std::string(0xFFFF, 'c');
  std::vector<ZipMember> many = {{.name = "doc.kml", .bytes = std::string(kMyMapsKml)}};
  for (int k = 0; k < 1500; ++k) {
    many.push_back({.name = "images/icon-" + std::to_string(k) + ".png", .bytes = "png"});
  }
  struct Case {
    std::string_view label;
    std::string archive;
    int readings;  // from the start: the tail, the directory when it lies before it, the KML
  };
  const Case cases[] = {
      {"in the tail", MyMapsKmz(), 2},
      {"behind the longest comment", commented, 3},
      {"longer than the tail", ZipBytes(many), 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const ImportResult whole = ReadKmz(c.archive);
    ASSERT_EQ(whole.failure, ImportFailure::None) << Why(whole);
    ASSERT_EQ(whole.points.size(), 2u);
    for (const std::size_t piece : {std::size_t{1}, std::size_t{4096}}) {
      SCOPED_TRACE(piece);
      int readings = 0;
      const ImportResult pieces = ReadKmzFrom(InPieces(c.archive, piece, readings));
      ASSERT_EQ(pieces.failure, ImportFailure::None) << Why(pieces);
      EXPECT_EQ(readings, c.readings);
      ASSERT_EQ(pieces.points.size(), whole.points.size());
      for (std::size_t k = 0; k < whole.points.size(); ++k) {
        EXPECT_EQ(pieces.points[k].name, whole.points[k].name);
        EXPECT_EQ(pieces.points[k].position.latitude, whole.points[k].position.latitude);
      }
      EXPECT_EQ(pieces.notices, whole.notices);
    }
  }
}

// A file is read where the archive needs it: its first bytes, its last 64 KiB, and the KML's
// entry, not the photos that a KMZ of a tour holds before it.
TEST(KmzReader, ReadsAFileOnlyWhereTheArchiveNeedsIt) {
  const std::string archive = ZipBytes(std::vector<ZipMember>{
      {.name = "images/photo.jpg", .bytes = std::string(4 << 20, 'p'), .deflated = false},
      {.name = "doc.kml", .bytes = std::string(kMyMapsKml)}});
  std::uint64_t delivered = 0;
  const DocumentSource file(
      [&archive, &delivered](std::uint64_t offset) -> ByteSource {
        return [rest = std::string_view(archive).substr(offset),
                &delivered](std::span<char> buffer) mutable {
          const std::size_t size = std::min(buffer.size(), rest.size());
          std::copy_n(rest.data(), size, buffer.data());
          rest.remove_prefix(size);
          delivered += size;
          return size;
        };
      },
      archive.size());
  const ImportResult read = ReadKmzFrom(file);
  ASSERT_EQ(read.failure, ImportFailure::None) << Why(read);
  EXPECT_EQ(read.points.size(), 2u);
  EXPECT_LT(delivered, std::uint64_t{256} << 10);
}

// Raw deflate data of `text` written by hand in stored blocks, so that a test breaks it where it
// means to whatever zlib's version: `end` follows the blocks (a final empty block, nothing, or a
// block of a type that does not exist).
std::string StoredBlocks(std::string_view text, std::string_view end) {
  std::string data;
  for (std::size_t at = 0; at < text.size(); at += 0xFFFF) {
    const std::string_view block = text.substr(at, 0xFFFF);
    const auto length = static_cast<unsigned>(block.size());
    data += '\0';  // not the last, stored
    data += static_cast<char>(length & 0xFF);
    data += static_cast<char>(length >> 8);
    data += static_cast<char>(~length & 0xFF);
    data += static_cast<char>((~length >> 8) & 0xFF);
    data += block;
  }
  return data + std::string(end);
}

// The KML is read as its entry is inflated, so its first placemarks reach the taker before the
// entry turns out to be broken further on; the result is then the entry's failure, without
// points, as the import discards what a failed document gave.
TEST(KmzReader, FailsAnEntryBrokenAfterItsFirstPlacemarks) {
  std::string kml = "<kml><Document>\n";
  for (int k = 1; k <= 3000; ++k) {
    kml += "<Placemark><name>" + std::to_string(k) +
           "</name><Point><coordinates>139.7,35.6</coordinates></Point></Placemark>\n";
  }
  kml += "</Document></kml>\n";
  const auto size = static_cast<std::uint32_t>(kml.size());
  // A deflated member whose data is given as it is (ZipBytes's checksum is then of that data).
  const auto raw = [&](std::string data, std::uint32_t declared) {
    return ZipMember{.name = "doc.kml",
                     .bytes = std::move(data),
                     .deflated = false,
                     .method = 8,
                     .declared_size = declared};
  };
  const std::string empty_final_block("\x03\x00", 2);
  struct Case {
    std::string_view label;
    ZipMember member;
    ReadProblem problem;
  };
  const Case cases[] = {
      {"data that stops before its last block", raw(StoredBlocks(kml, ""), size),
       ReadProblem::ZipEntryUndeflatable},
      {"a block of no type", raw(StoredBlocks(kml, "\x07"), size),
       ReadProblem::ZipEntryUndeflatable},
      {"a checksum that does not match", raw(StoredBlocks(kml, empty_final_block), size),
       ReadProblem::ZipEntryChecksum},
      {"more than it declares",
       {.name = "doc.kml", .bytes = kml, .declared_size = size / 2},
       ReadProblem::ZipEntryInflatesMore},
      {"less than it declares",
       {.name = "doc.kml", .bytes = kml, .declared_size = size + 1000},
       ReadProblem::ZipEntryWrongSize},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string archive = ZipBytes(std::vector<ZipMember>{c.member});
    std::size_t taken = 0;
    const ImportResult result = ReadKmz(archive, [&taken](ImportedPoint&&) { ++taken; });
    EXPECT_GT(taken, 0u);
    EXPECT_EQ(result.failure, ImportFailure::Unreadable);
    ASSERT_TRUE(result.problem);
    EXPECT_EQ(result.problem->code, DiagnosticCode{c.problem}) << Why(result);
    EXPECT_EQ(result.problem->entry, "doc.kml");
    EXPECT_TRUE(result.points.empty());
    int readings = 0;
    const ImportResult pieces = ReadKmzFrom(InPieces(archive, 3, readings));
    EXPECT_EQ(pieces.problem ? pieces.problem->code : DiagnosticCode{}, DiagnosticCode{c.problem});
    EXPECT_TRUE(pieces.points.empty());
  }
}

// A ZIP bomb is stopped while it is inflated: however small the pieces it is asked for, an entry
// gives no byte beyond the size it declares.
TEST(ZipArchive, GivesNoMoreThanAnEntryDeclaresWhileItIsRead) {
  const std::string text(300000, 'a');
  const std::string archive =
      ZipBytes(std::vector<ZipMember>{{.name = "doc.kml", .bytes = text, .declared_size = 1000}});
  const ZipDirectory directory = ReadZipDirectory(archive);
  ASSERT_TRUE(directory.Read());
  const DocumentSource document = [&archive] { return SourceOf(archive); };
  ZipEntryReader reader(document, archive.size(), directory.entries[0],
                        {.most_bytes = 4096, .most_ratio = 1000000});
  std::size_t given = 0;
  std::array<char, 7> piece{};
  while (const std::size_t part = reader.Read(piece)) given += part;
  EXPECT_LE(given, 1000u);
  const std::optional<Diagnostic> failure = reader.Finish();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->code, DiagnosticCode{ReadProblem::ZipEntryInflatesMore});
}

}  // namespace
}  // namespace quorvane
