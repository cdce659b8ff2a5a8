// The import run as the faces use it: the points are prepared and shown before anything is
// written, a file that cannot be read is told by its cause, and the points fill as many point
// files as they need.
#include "import/import_run.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "memfile/mem_file.h"
#include "pointfile/point_set.h"
#include "pointfile/point_table.h"
#include "support/english_words.h"
#include "support/mem_image_builder.h"
#include "support/recording_message_sink.h"
#include "support/scripted_file_system.h"
#include "support/temp_folder.h"
#include "support/zip_builder.h"

namespace quorvane::test_support {
namespace {

std::string FeatureCollection(int points) {
  std::string text = R"({"type": "FeatureCollection", "features": [)";
  for (int k = 1; k <= points; ++k) {
    text += (k > 1 ? ",\n" : "\n") +
            std::string(R"({"type": "Feature", "geometry": {"type": "Point", )"
                        R"("coordinates": [139.7454, 35.6586]}, "properties": {"name": "p)") +
            std::to_string(k) + "\"}}";
  }
  return text + "]}";
}

// The point lines of a point file: its lines less the header.
int PointLines(const std::filesystem::path& point_file) {
  int lines = -1;
  for (const unsigned char byte : ReadAllBytes(point_file)) lines += byte == '\n' ? 1 : 0;
  return lines;
}

class ImportRunTest : public testing::Test {
 protected:
  PointPreparer Preparer(ImportChoices choices = {}) {
    return PointPreparer(std::move(choices), TokyoDatum::WithEmbeddedGrid());
  }
  std::string Name(const std::string& name) const { return NativeName(folder_ / name); }

  TempFolder folder_;
  ScriptedFileSystem files_;
  MemFile mem_file_{files_};
  PointTable table_{files_};
  RecordingMessageSink sink_;
  ImportRun run_{files_, mem_file_, table_, sink_};
};

TEST_F(ImportRunTest, PreparingWritesNothingAndWritingFillsNumberedFiles) {
  struct Case {
    int points;
    std::vector<std::pair<std::string, int>> files;  // name, points
  };
  const std::vector<Case> cases = {
      {0, {{"a.pmf", 0}}},
      {200, {{"a.pmf", 200}}},
      {201, {{"a.pmf", 200}, {"a-2.pmf", 1}}},
      {401, {{"a.pmf", 200}, {"a-2.pmf", 200}, {"a-3.pmf", 1}}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.points);
    for (const std::string& name : folder_.Listing()) std::filesystem::remove(folder_ / name);
    WriteAllBytes(folder_ / "a.geojson", FeatureCollection(test.points));
    const PreparedInput input = run_.Prepare(Name("a.geojson"), Preparer());
    ASSERT_TRUE(input.Prepared());
    EXPECT_EQ(input.points.size(), static_cast<std::size_t>(test.points));
    EXPECT_EQ(PointFileCount(input.points.size()), static_cast<int>(test.files.size()));
    EXPECT_EQ(folder_.Listing(), std::vector<std::string>{"a.geojson"});

    const WrittenFiles written = run_.Write(input.points, Name("a.pmf"));
    EXPECT_TRUE(written.complete);
    EXPECT_EQ(written.files, static_cast<int>(test.files.size()));
    EXPECT_EQ(written.points, test.points);
    EXPECT_EQ(written.last_output, Name(test.files.back().first));
    for (const auto& [name, points] : test.files) EXPECT_EQ(PointLines(folder_ / name), points);
  }
}

// Every file of a set is kept, to be removed by a signal, until the set is put in place: a set of
// more than 64 files (12,800 points) was refused once the names to keep ran out.
TEST_F(ImportRunTest, ASetOfManyFilesIsWrittenWhole) {
  constexpr int kFiles = 70;
  WriteAllBytes(folder_ / "a.geojson", FeatureCollection(kFiles * 200));
  const PreparedInput input = run_.Prepare(Name("a.geojson"), Preparer());
  ASSERT_TRUE(input.Prepared());
  const WrittenFiles written = run_.Write(input.points, Name("a.pmf"));
  EXPECT_TRUE(written.complete);
  EXPECT_EQ(written.files, kFiles);
  EXPECT_EQ(sink_.told, std::vector<Diagnostic>{});
  EXPECT_EQ(folder_.Listing().size(), kFiles + 1u);
  EXPECT_EQ(PointLines(folder_ / ("a-" + std::to_string(kFiles) + ".pmf")), 200);
}

// A set is replaced whole: when one of its files cannot be written, no file of the old set has
// changed and no temporary file is left, wherever the failure comes.
TEST_F(ImportRunTest, ASetThatCannotBeWrittenWholeLeavesTheOldSetAsItWas) {
  struct Case {
    std::string what;
    bool folder_in_place_of_second = false;
    std::optional<std::size_t> opens_that_succeed;
    bool fail_finish = false;
  };
  const std::vector<Case> cases = {
      {"a folder where the second file goes", true, std::nullopt, false},
      {"the second open fails", false, 1, false},
      {"finishing fails", false, std::nullopt, true},
  };
  WriteAllBytes(folder_ / "a.geojson", FeatureCollection(450));
  const PreparedInput input = run_.Prepare(Name("a.geojson"), Preparer());
  ASSERT_TRUE(input.Prepared());
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    WriteAllBytes(folder_ / "a.pmf", "old first");
    std::filesystem::remove_all(folder_ / "a-2.pmf");
    if (test.folder_in_place_of_second) {
      std::filesystem::create_directory(folder_ / "a-2.pmf");
    } else {
      WriteAllBytes(folder_ / "a-2.pmf", "old second");
    }
    files_.fail_replace_open_after = test.opens_that_succeed;
    files_.fail_finish = test.fail_finish;
    files_.replace_opens.clear();
    sink_.told.clear();

    const WrittenFiles written = run_.Write(input.points, Name("a.pmf"));
    files_.fail_replace_open_after.reset();
    files_.fail_finish = false;
    EXPECT_FALSE(written.complete);
    EXPECT_EQ(written.files, 0);
    EXPECT_EQ(written.failed_output, Name(test.fail_finish ? "a.pmf" : "a-2.pmf"));
    const std::vector<unsigned char> old_first = ReadAllBytes(folder_ / "a.pmf");
    EXPECT_EQ(std::string(old_first.begin(), old_first.end()), "old first");
    if (!test.folder_in_place_of_second) {
      const std::vector<unsigned char> old_second = ReadAllBytes(folder_ / "a-2.pmf");
      EXPECT_EQ(std::string(old_second.begin(), old_second.end()), "old second");
    }
    EXPECT_EQ(folder_.Listing(), (std::vector<std::string>{"a-2.pmf", "a.geojson", "a.pmf"}));
    EXPECT_EQ(sink_.told.size(), 1u);
  }
}

// The files of an earlier, longer set that a shorter one does not replace are found, up to the
// first number that is missing, and told apart from a file that only has such a name.
TEST_F(ImportRunTest, ALongerEarlierSetLeavesItsLastFilesToBeFound) {
  WriteAllBytes(folder_ / "a.geojson", FeatureCollection(450));
  const PreparedInput longer = run_.Prepare(Name("a.geojson"), Preparer());
  ASSERT_TRUE(run_.Write(longer.points, Name("a.pmf")).complete);
  WriteAllBytes(folder_ / "a-4.pmf", "not a point file");
  WriteAllBytes(folder_ / "a-6.pmf", "after a gap");
  EXPECT_TRUE(FindSetLeftovers(files_, Name("a.pmf"), 3).size() == 1u);

  WriteAllBytes(folder_ / "a.geojson", FeatureCollection(250));
  const PreparedInput shorter = run_.Prepare(Name("a.geojson"), Preparer());
  ASSERT_TRUE(run_.Write(shorter.points, Name("a.pmf")).complete);
  const std::vector<SetLeftover> leftovers = FindSetLeftovers(files_, Name("a.pmf"), 2);
  ASSERT_EQ(leftovers.size(), 2u);
  EXPECT_EQ(leftovers[0].path, Name("a-3.pmf"));
  EXPECT_TRUE(leftovers[0].point_file);
  EXPECT_EQ(leftovers[1].path, Name("a-4.pmf"));
  EXPECT_FALSE(leftovers[1].point_file);
  EXPECT_EQ(PointLines(folder_ / "a-3.pmf"), 50);
  EXPECT_TRUE(FindSetLeftovers(files_, Name("b.pmf"), 1).empty());
}

TEST_F(ImportRunTest, AFileThatCannotBeReadIsToldByItsCause) {
  WriteAllBytes(folder_ / "a.gpx", "<gpx/>");
  struct Case {
    std::string what;
    std::optional<OpenFailureCause> open_failure;
    bool fail_read;
    MessageCause told;
  };
  const std::vector<Case> cases = {
      {"missing", OpenFailureCause::NotFound, false, MessageCause::FileNotFound},
      {"held", OpenFailureCause::SharingViolation, false, MessageCause::SharingViolation},
      {"read error", std::nullopt, true, MessageCause::ReadFailed},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    files_.fail_read_open = test.open_failure;
    files_.fail_read = test.fail_read;
    sink_.told.clear();
    const PreparedInput input = run_.Prepare(Name("a.gpx"), Preparer());
    EXPECT_EQ(input.status, PrepareStatus::NotRead);
    ASSERT_EQ(sink_.told.size(), 1u);
    EXPECT_EQ(sink_.told[0].code, DiagnosticCode{test.told});
    EXPECT_EQ(sink_.told[0].file, Name("a.gpx"));
    EXPECT_EQ(input.problem, sink_.told[0]) << "the result holds what was told";
  }
}

// A document is read from its file as its reader takes it; a read that fails on the way, after
// points were taken, leaves none of them.
TEST_F(ImportRunTest, AReadErrorInTheMiddleOfADocumentLeavesNoPoint) {
  std::string gpx = "<gpx>\n";
  for (int k = 0; k < 3000; ++k) gpx += "<wpt lat=\"35.1\" lon=\"139.1\"><name>p</name></wpt>\n";
  WriteAllBytes(folder_ / "a.gpx", gpx + "</gpx>\n");
  files_.fail_read_from = gpx.size() / 2;
  const PreparedInput input = run_.Prepare(Name("a.gpx"), Preparer());
  EXPECT_EQ(input.status, PrepareStatus::NotRead);
  EXPECT_TRUE(input.points.empty());
  EXPECT_TRUE(input.warnings.empty());
  ASSERT_EQ(sink_.told.size(), 1u);
  EXPECT_EQ(sink_.told[0], FileDiagnostic(MessageCause::ReadFailed, Name("a.gpx")));
  EXPECT_EQ(input.problem, sink_.told[0]);

  files_.fail_read_from.reset();
  EXPECT_EQ(run_.Prepare(Name("a.gpx"), Preparer()).points.size(), 3000u);
}

TEST_F(ImportRunTest, DocumentsThatAreNoneAreRefusedWithTheReadersWords) {
  struct Case {
    std::string file;
    std::string text;
    PrepareStatus status;
  };
  const std::vector<Case> cases = {
      {"a.geojson", "{", PrepareStatus::Unreadable},
      {"a.json", "[1]", PrepareStatus::NotThisFormat},
      {"a.txt", "", PrepareStatus::NoInput},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.file);
    WriteAllBytes(folder_ / test.file, test.text);
    const PreparedInput input = run_.Prepare(Name(test.file), Preparer());
    EXPECT_EQ(input.status, test.status);
    EXPECT_EQ(Why(input).empty(), test.status == PrepareStatus::NoInput);
    EXPECT_TRUE(sink_.told.empty());
  }
}

// A file that is not the text document its extension says is refused by its first bytes; text
// in UTF-16, whose every other byte is zero, is a document all the same.
TEST_F(ImportRunTest, BinaryDataIsRefusedByItsFirstBytes) {
  std::u16string utf16 = u"\uFEFF<gpx><wpt lat=\"35\" lon=\"139\"><name>東京</name></wpt></gpx>";
  std::string utf16_bytes;
  for (const char16_t unit : utf16) {
    utf16_bytes += static_cast<char>(unit & 0xFF);
    utf16_bytes += static_cast<char>(unit >> 8);
  }
  struct Case {
    std::string file;
    std::string text;
    PrepareStatus status;
    bool binary;  // refused as binary data
  };
  const std::vector<Case> cases = {
      {"png.kml", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), PrepareStatus::NotThisFormat,
       true},
      {"zero.csv", std::string("name,lat,lon\n\0", 14), PrepareStatus::NotThisFormat, true},
      {"utf16.gpx", utf16_bytes, PrepareStatus::Prepared, false},
      {"zero16.gpx", utf16_bytes.substr(0, 8) + std::string(2, '\0') + utf16_bytes.substr(8),
       PrepareStatus::NotThisFormat, true},
      // An archive is binary: its bytes reach the KMZ reader, which finds this one cut short.
      {"zipped.kmz", std::string("PK\x03\x04\x14\0\0\0\x08\0", 10), PrepareStatus::Unreadable,
       false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.file);
    WriteAllBytes(folder_ / test.file, test.text);
    const PreparedInput input = run_.Prepare(Name(test.file), Preparer());
    EXPECT_EQ(input.status, test.status) << Why(input);
    EXPECT_EQ(Why(input).starts_with("binary data"), test.binary) << Why(input);
    EXPECT_TRUE(sink_.told.empty());
  }
  // A large file of zeros, as a broken download leaves one: refused all the same.
  const std::filesystem::path zeros = folder_ / "zeros.gpx";
  WriteAllBytes(zeros, "");
  std::filesystem::resize_file(zeros, 64 << 20);
  const PreparedInput input = run_.Prepare(Name("zeros.gpx"), Preparer());
  EXPECT_EQ(input.status, PrepareStatus::NotThisFormat);
  EXPECT_TRUE(Why(input).starts_with("binary data")) << Why(input);
}

TEST_F(ImportRunTest, AMemoryPointFileGivesItsCountedEntriesWithTheChosenIconAndSound) {
  MemImageBuilder image;
  image.Present(0).Name(0, "A").Present(1).Name(1, "B").Present(3).Name(3, "left");
  image.WriteTo(folder_ / "a.mem");
  ImportChoices choices;
  choices.icon_number = 9;
  choices.voice_row = 4;
  const PreparedInput input = run_.Prepare(Name("a.mem"), Preparer(choices));
  ASSERT_TRUE(input.Prepared());
  ASSERT_EQ(input.points.size(), 2u);
  EXPECT_EQ(input.points[1].name, "B");
  EXPECT_EQ(input.points[1].icon_number, 9);
  EXPECT_EQ(input.points[1].voice_row, 4);
  ASSERT_EQ(input.warnings.size(), 1u);
  EXPECT_EQ(input.warnings[0].code, DiagnosticCode{PointWarningKind::EntriesAfterGap});
  EXPECT_EQ(input.warnings[0].number, 1);
}

TEST_F(ImportRunTest, ReaderNoticesAndSkippedPointsComeWithTheDocument) {
  WriteAllBytes(folder_ / "a.gpx", R"(<?xml version="1.0"?>
<gpx><wpt lon="139.1"><name>no lat</name></wpt>
<wpt lat="48.85" lon="2.35"><name>Paris</name></wpt>
<wpt lat="35.1" lon="139.1"><name>ok</name></wpt>
<trk><trkseg><trkpt lat="35" lon="139"/></trkseg></trk></gpx>)");
  const PreparedInput input = run_.Prepare(Name("a.gpx"), Preparer());
  ASSERT_TRUE(input.Prepared());
  EXPECT_EQ(input.points.size(), 1u);
  EXPECT_EQ(input.skipped, 2);
  std::vector<DiagnosticCode> kinds;
  std::vector<bool> skipped;
  for (const Diagnostic& warning : input.warnings) {
    kinds.push_back(warning.code);
    skipped.push_back(warning.point_skipped);
  }
  // The reader's notices first, then each point's warnings, which its trace finds.
  EXPECT_EQ(kinds,
            (std::vector<DiagnosticCode>{NoticeKind::NoPosition, NoticeKind::TracksPassedOver,
                                         PointWarningKind::OutsideArea}));
  EXPECT_EQ(skipped, (std::vector{true, false, true}));
  ASSERT_EQ(input.trace.size(), 2u);
  EXPECT_EQ(input.trace[0].first_warning, 2u);
  EXPECT_FALSE(input.trace[0].prepared);
  EXPECT_EQ(input.trace[1].first_warning, 3u);
  EXPECT_TRUE(input.trace[1].prepared);

  // A face that only writes the points gets the same without the trace.
  const PreparedInput untraced = run_.Prepare(Name("a.gpx"), Preparer(), ImportRun::Trace::Leave);
  EXPECT_EQ(untraced.points, input.points);
  EXPECT_EQ(untraced.warnings, input.warnings);
  EXPECT_TRUE(untraced.trace.empty());
}

// The points are prepared as the reader finds them; a document that breaks after some of them
// gives none, and no warning of those it had prepared.
TEST_F(ImportRunTest, ADocumentThatBreaksAfterItsFirstPointsGivesNone) {
  // A KMZ's KML is read as its entry is inflated: this one's placemarks come before the entry
  // turns out to unpack to more than it declares.
  std::string kml = "<kml><Document>";
  for (int k = 0; k < 3000; ++k) {
    kml += "<Placemark><Point><coordinates>139.1,35.1</coordinates></Point></Placemark>\n";
  }
  kml += "</Document></kml>";
  const std::vector<ZipMember> kmz = {
      {.name = "doc.kml",
       .bytes = kml,
       .declared_size = static_cast<std::uint32_t>(kml.size() / 2)}};
  struct Case {
    std::string name, bytes;
  };
  const std::vector<Case> cases = {
      {"a.gpx",
       "<gpx><wpt lat=\"35\" lon=\"139\"><name>ok</name></wpt>"
       "<wpt lat=\"48.85\" lon=\"2.35\"><name>Paris</name></wpt><wpt"},
      {"a.csv", "name,lon,lat\nok,139,35\nParis,2.35,48.85\n\"open,139,35\n"},
      {"a.kmz", ZipBytes(kmz)},
  };
  for (const Case& test : cases) {
    const std::string& name = test.name;
    SCOPED_TRACE(name);
    WriteAllBytes(folder_ / name, test.bytes);
    const PreparedInput input = run_.Prepare(Name(name), Preparer());
    EXPECT_EQ(input.status, PrepareStatus::Unreadable) << Why(input);
    EXPECT_TRUE(input.points.empty());
    EXPECT_TRUE(input.warnings.empty());
    EXPECT_TRUE(input.trace.empty());
    EXPECT_EQ(input.skipped, 0);
  }
}

}  // namespace
}  // namespace quorvane::test_support
