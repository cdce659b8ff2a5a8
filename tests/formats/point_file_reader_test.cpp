// Point files read back: the record lines become points that make the very same lines again,
// and a damaged file is refused with the line where it breaks.
#include "formats/pmf/point_file_reader.h"

#include <gtest/gtest.h>

#include <random>
#include <span>
#include <string>
#include <vector>

#include "conversion/point_building.h"
#include "conversion/voice_guidance_table.h"
#include "import/point_import.h"
#include "memfile/mem_file.h"
#include "platform/text_codec.h"
#include "pointfile/point_file_format.h"
#include "pointfile/point_table.h"
#include "support/english_words.h"
#include "support/fixed_clock.h"
#include "support/random_mem_image.h"
#include "support/recording_message_sink.h"
#include "support/temp_folder.h"
#include "support/worked_example.h"
#include "text/ascii_text.h"

namespace quorvane {
namespace {

using test_support::RandomMemImage;

std::string WorkedExample() {
  return std::string(test_support::kTokyoTowerPointFile.begin(),
                     test_support::kTokyoTowerPointFile.end());
}

TEST(PointFileReader, ReadsTheWorkedExample) {
  const ImportResult result = ReadPointFile(WorkedExample());
  ASSERT_EQ(result.failure, ImportFailure::None) << Why(result);
  ASSERT_EQ(result.points.size(), 1u);
  const ImportedPoint& point = result.points[0];
  EXPECT_TRUE(point.cp932_texts);
  EXPECT_EQ(point.name, "\x93\x8C\x8B\x9E\x83\x5E\x83\x8F\x81\x5B");
  EXPECT_EQ(point.extra_text, "\xC4\xB3\xB7\xAE\xB3");
  EXPECT_EQ(point.digits, "0123456789");
  EXPECT_EQ(point.icon, "05");
  EXPECT_EQ(point.sound, "00DC");
  EXPECT_EQ(point.where, 2);
  // 139.41.30.254 and 35.39.29.125 are kept to the tenth; the checksum's 54 + 25 hundredths and
  // thousandths are put back on the latitude.
  EXPECT_EQ(point.longitude_dms, "139.41.30.200");
  EXPECT_EQ(point.latitude_dms, " 35.39.29.179");
  EXPECT_NEAR(point.position.longitude, 139 + 41 / 60.0 + 30.2 / 3600, 1e-12);
  EXPECT_TRUE(result.notices.empty());
}

std::string Replaced(std::string text, std::string_view from, std::string_view to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

// A file as it comes when each piece is one byte: every line end and every character cut.
ByteSource AByteAtATime(std::string_view bytes) {
  return [rest = bytes](std::span<char> buffer) mutable {
    if (rest.empty() || buffer.empty()) return std::size_t{0};
    buffer[0] = rest.front();
    rest.remove_prefix(1);
    return std::size_t{1};
  };
}

// Read whole and read a byte at a time: each file ends the same way, wherever it breaks.
TEST(PointFileReader, RefusesADamagedFileNamingTheLine) {
  const std::string good = WorkedExample();
  const std::string two = good + good.substr(14);
  const struct {
    const char* what;
    std::string bytes;
    ImportFailure failure;
    std::string text;
  } cases[] = {
      {"no header", good.substr(14), ImportFailure::NotThisFormat,
       "no point file: its first line is not \"登録ポイント\""},
      {"a GeoJSON", "{}", ImportFailure::NotThisFormat,
       "no point file: its first line is not \"登録ポイント\""},
      {"cut short", good.substr(0, good.size() - 1), ImportFailure::Unreadable,
       "line 2: the line is cut short; the point file is damaged"},
      {"a wrong checksum", Replaced(two, "#B4\r\n\x23\x30\x35", "#50\r\n\x23\x30\x35"),
       ImportFailure::Unreadable,
       "line 2: its checksum does not match its coordinates; the point file is damaged"},
      {"no checksum", Replaced(good, "#B4", "#B"), ImportFailure::Unreadable,
       "line 2: its checksum \"B\" is no checksum; the point file is damaged"},
      {"a group lost", Replaced(good, "\t#0800", ""), ImportFailure::Unreadable,
       "line 2: no record of 24 groups and a checksum; the point file is damaged"},
      {"a coordinate changed", Replaced(two.substr(0, good.size() + 30), "13941302", "1394130x"),
       ImportFailure::Unreadable,
       "line 2: a coordinate is not eight digits; the point file is damaged"},
      {"a name cut", Replaced(good, "\x83\x8F\x81\x5B", "\x83\x8F"), ImportFailure::Unreadable,
       "line 2: the length of its name does not match the name; the point file is damaged"},
      {"an empty line", good + "\r\n", ImportFailure::Unreadable,
       "line 3: no record of 24 groups and a checksum; the point file is damaged"},
      {"the header cut", good.substr(0, 7), ImportFailure::NotThisFormat,
       "no point file: its first line is not \"登録ポイント\""},
      {"the header's line end cut", good.substr(0, 13), ImportFailure::NotThisFormat,
       "no point file: its first line is not \"登録ポイント\""},
      {"a lone CR ends the last line", good.substr(0, good.size() - 2) + "\r",
       ImportFailure::Unreadable, "line 2: the line is cut short; the point file is damaged"},
  };
  for (const auto& each : cases) {
    for (const ImportResult& result :
         {ReadPointFile(each.bytes), ReadPointFileFrom(AByteAtATime(each.bytes))}) {
      EXPECT_EQ(result.failure, each.failure) << each.what;
      EXPECT_EQ(Why(result), each.text) << each.what;
      EXPECT_TRUE(result.points.empty()) << each.what;
    }
  }
  EXPECT_EQ(ReadPointFile(two).points.size(), 2u);
  const ImportResult pieces = ReadPointFileFrom(AByteAtATime(two));
  ASSERT_EQ(pieces.points.size(), 2u) << Why(pieces);
  EXPECT_EQ(pieces.points[1].where, 3);
  EXPECT_EQ(pieces.points[1].name, ReadPointFile(two).points[1].name);
  const ImportResult empty = ReadPointFile(good.substr(0, 14));
  EXPECT_EQ(empty.failure, ImportFailure::None) << "a file of no points is a point file";
  EXPECT_TRUE(empty.points.empty());
}

TEST(PointFileReader, TakesTabsAndHashesInsideTexts) {
  // The writer escapes nothing: "#" and a TAB that no "#" follows stay in the text.
  const std::string file = Replaced(WorkedExample(), "\xC4\xB3\xB7\xAE\xB3", "#1\tA#");
  const ImportResult result = ReadPointFile(file);
  ASSERT_EQ(result.points.size(), 1u) << Why(result);
  EXPECT_EQ(result.points[0].extra_text, "#1\tA#");
}

// CP932 texts of any characters the table holds, the ones Unicode gives back as another CP932
// form (NEC's and IBM's doubles) included, and the single bytes the point file does not
// escape ('#').
std::string RandomCp932Text(std::mt19937& random, std::size_t most_bytes) {
  std::string text;
  const std::size_t length = std::uniform_int_distribution<std::size_t>(0, most_bytes)(random);
  while (text.size() < length) {
    if (std::uniform_int_distribution<int>(0, 2)(random) == 0) {
      const int byte = std::uniform_int_distribution<int>(0x20, 0x7E + 63)(random);
      text += static_cast<char>(byte <= 0x7E ? byte : byte - 0x7F + 0xA1);
      continue;
    }
    if (text.size() + 2 > length) return text;
    for (;;) {
      int lead = std::uniform_int_distribution<int>(0x81, 0x9F + 29)(random);
      if (lead > 0x9F) lead = lead - 0xA0 + 0xE0;
      const int trail = std::uniform_int_distribution<int>(0x40, 0xFC)(random);
      const std::string character{static_cast<char>(lead), static_cast<char>(trail)};
      if (trail != 0x7F && Cp932ToUtf8(character)) {
        text += character;
        break;
      }
    }
  }
  return text;
}

// .mem -> .pmf -> read back -> prepared -> .pmf gives the bytes of the first .pmf: the icon and
// sound of each point come from the file, not from the choices, which differ on purpose.
TEST(PointFileReader, ReadsBackToTheSamePointFile) {
  test_support::TempFolder folder;
  test_support::RecordingMessageSink sink;
  const test_support::FixedClock clock = test_support::JanuaryFifthClock();
  std::mt19937 random(20261213);
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const auto path = RandomMemImage(random, RandomCp932Text).WriteTo(folder.Path() / "points.mem");
    MemFile mem_file;
    ASSERT_EQ(mem_file.Read(path.string(), sink), 0);
    const int icon = std::uniform_int_distribution<int>(kFirstIcon, kLastIcon)(random);
    const int voice_row = std::uniform_int_distribution<int>(0, kVoiceGuidanceRows - 1)(random);
    PointTable direct(SystemFileSystem(), clock);
    BuildPoints(mem_file, direct, icon, voice_row, PointTable::kWrittenCapacity);
    const std::string expected = PointFileContent(direct);

    const ImportResult read = ReadPointFile(expected);
    ASSERT_EQ(read.failure, ImportFailure::None) << Why(read);
    EXPECT_TRUE(read.notices.empty());
    ASSERT_EQ(static_cast<int>(read.points.size()), mem_file.EntryCount());

    ImportChoices choices;
    choices.icon_number = icon == kLastIcon ? kFirstIcon : icon + 1;
    choices.voice_row = (voice_row + 1) % kVoiceGuidanceRows;
    const PointPreparer preparer(std::move(choices), TokyoDatum::WithEmbeddedGrid());
    std::vector<PreparedPoint> prepared;
    for (const ImportedPoint& point : read.points) {
      std::vector<Diagnostic> warnings;
      auto one = preparer.Prepare(point, warnings);
      ASSERT_TRUE(one);
      // A random name may be blank, which is told; nothing else is.
      const std::vector<Diagnostic> expected_warnings =
          Trimmed(point.name).empty()
              ? std::vector<Diagnostic>{{.code = PointWarningKind::NoName, .point = LabelOf(point)}}
              : std::vector<Diagnostic>{};
      EXPECT_EQ(warnings, expected_warnings);
      prepared.push_back(std::move(*one));
    }
    PointTable back(SystemFileSystem(), clock);
    FillPreparedPoints(prepared, back);
    EXPECT_EQ(PointFileContent(back), expected);
  }
}

TEST(PointPreparer, TakesCp932TextsAsTheyAreAndCutsThemLikeTheTable) {
  ImportedPoint point;
  point.cp932_texts = true;
  point.where = 4;
  point.kind = "line";
  // 19 bytes of ASCII and 東 across byte 20; ≒ as NEC's double (87 90), which Unicode would give
  // back as 81 E0, and which not every platform's codec shows.
  point.name = std::string(19, 'A') + "\x93\x8C";
  point.extra_text = "\x87\x90";
  point.digits = "0123456789";
  point.longitude_dms = "139.41.30.254";
  point.latitude_dms = " 35.39.29.125";
  const PointPreparer preparer(ImportChoices{}, TokyoDatum::WithEmbeddedGrid());
  std::vector<Diagnostic> warnings;
  const auto prepared = preparer.Prepare(point, warnings);
  ASSERT_TRUE(prepared);
  EXPECT_EQ(prepared->name, point.name) << "the table cuts it when it is filled";
  EXPECT_EQ(prepared->extra_text, "\x87\x90");
  EXPECT_EQ(prepared->digits, "0123456789");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].code, DiagnosticCode{PointWarningKind::TextCut});
  EXPECT_EQ(warnings[0].text, PointText::Name);
  EXPECT_EQ(warnings[0].point.name, std::string(19, 'A') + "東");
  EXPECT_EQ(warnings[0].subject, std::string(19, 'A'));
}

}  // namespace
}  // namespace quorvane
