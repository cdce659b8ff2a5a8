// GeoJSON and GPX brought into point files, run as a user runs quorvane-convert: Quorvane's own
// dumps read back to the point file the memory-point file gives, names that CP932 cannot hold
// as they are, the split at 200 points, and documents that are broken or hostile.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cli/converter_process.h"
#include "cli/point_file_reading.h"
#include "import/point_document.h"
#include "platform/native_path.h"
#include "platform/text_codec.h"
#include "support/mem_image_builder.h"
#include "support/random_mem_image.h"
#include "support/temp_folder.h"

namespace quorvane::test_support {
namespace {

namespace fs = std::filesystem;

bool Contains(const std::string& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

// The groups of a point file with each line's time stamp taken out, and the file's size: two
// files with equal ones are the same bytes but for their time stamps, which have a fixed width.
struct PointFileContents {
  std::vector<std::vector<std::string>> groups;
  std::uintmax_t size = 0;
  bool operator==(const PointFileContents&) const = default;
};

PointFileContents ContentsOf(const fs::path& point_file) {
  PointFileContents contents{PointGroups(point_file), fs::file_size(point_file)};
  for (auto& line : contents.groups) {
    if (line.size() >= kTimeStampGroup) line[kTimeStampGroup - 1].clear();
  }
  return contents;
}

// Characters whose CP932 form is one and only one, so that a text read as UTF-8 and written
// back is the same bytes: ASCII letters and the XML and JSON specials, half-width katakana,
// hiragana and a run of level-1 kanji. No space: documents trim texts at their ends.
std::string RandomCp932Text(std::mt19937& random, std::size_t most_bytes) {
  static constexpr std::string_view kSingle = "ABCxyz019&<>\"'\\/";
  std::string text;
  const std::size_t length = std::uniform_int_distribution<std::size_t>(0, most_bytes)(random);
  while (text.size() < length) {
    switch (std::uniform_int_distribution<int>(0, 3)(random)) {
      case 0:
        text += kSingle[std::uniform_int_distribution<std::size_t>(0, kSingle.size() - 1)(random)];
        break;
      case 1:
        text += static_cast<char>(std::uniform_int_distribution<int>(0xA1, 0xDF)(random));
        break;
      case 2:
        if (text.size() + 2 > length) return text;
        text += '\x82';
        text += static_cast<char>(std::uniform_int_distribution<int>(0x9F, 0xF1)(random));
        break;
      default:
        if (text.size() + 2 > length) return text;
        text += '\x88';
        text += static_cast<char>(std::uniform_int_distribution<int>(0x9F, 0xFC)(random));
        break;
    }
  }
  return text;
}

class ImportEndToEnd : public testing::Test {
 protected:
  ProcessResult Run(const std::vector<std::string>& arguments) {
    return RunConverter(arguments, work_.Path());
  }
  void Write(const std::string& name, std::string_view text) {
    WriteAllBytes(work_.Path() / name, text);
  }
  TempFolder work_;
};

class RoundTrip : public ImportEndToEnd, public testing::WithParamInterface<std::string> {};

// .mem -> dump -> import gives the point file that .mem -> .pmf gives, with the same icon and
// sound: through the dump's own Tokyo-datum texts where it carries them, else through the
// inverse datum transformation. A point file read back gives itself, icon and sound included.
TEST_P(RoundTrip, ReadsBackToThePointFileOfTheMemoryPointFile) {
  const std::string format = GetParam();
  std::mt19937 random(20261212);
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    RandomMemImage(random, RandomCp932Text).WriteTo(work_.Path() / "points.mem");
    ASSERT_EQ(Run({"-i", "7", "-s", "00DC", "points.mem"}).exit_status, 0);
    const PointFileContents expected = ContentsOf(work_.Path() / "points.pmf");
    // The point file itself is read back with other choices: its own icon and sound stay.
    std::string document = "points.pmf";
    std::vector<std::string> arguments = {"-i", "3", "-s", "0", "-o", "back.pmf"};
    if (format != "pmf") {
      document = "dump." + format;
      ASSERT_EQ(Run({"--dump", "--format", format, "-o", document, "points.mem"}).exit_status, 0);
      arguments = {"-i", "7", "-s", "00DC", "-o", "back.pmf"};
    }
    arguments.push_back(document);
    const ProcessResult imported = Run(arguments);
    ASSERT_EQ(imported.exit_status, 0) << imported.err;
    // A random entry may have no name, which is told on its own line; nothing else is.
    std::istringstream lines(imported.err);
    for (std::string line; std::getline(lines, line);) {
      EXPECT_TRUE(Contains(line, ": has no name; it is written without one")) << line;
    }
    EXPECT_EQ(ContentsOf(work_.Path() / "back.pmf"), expected);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, RoundTrip,
                         testing::Values("geojson", "json", "gpx", "kml", "csv", "pmf"),
                         [](const testing::TestParamInfo<std::string>& info) {
                           return info.param;
                         });

std::string Replaced(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
    text.replace(at, from.size(), to);
    at += to.size();
  }
  return text;
}

class PointFileDump : public ImportEndToEnd, public testing::WithParamInterface<std::string> {};

// A point file carries each coordinate to the tenth of an arc-second and the hundredths and
// thousandths of both in one checksum, so it carries whole every position whose longitude lies
// on a tenth (a multiple of 128 units, half a second). What goes into the car, seen through any
// dump, is then the very positions and texts of the .mem, its Tokyo-datum texts taken to WGS 84
// by the same grid.
TEST_P(PointFileDump, GivesThePositionsAndTextsOfItsMemoryPointFile) {
  const std::string format = GetParam();
  std::mt19937 random(20261213);
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    RandomMemImage(random, RandomCp932Text, 128).WriteTo(work_.Path() / "points.mem");
    ASSERT_EQ(Run({"points.mem"}).exit_status, 0);
    const ProcessResult of_mem = Run({"--dump", "--format", format, "points.mem"});
    ASSERT_EQ(of_mem.exit_status, 0) << of_mem.err;
    const ProcessResult of_pmf = Run({"--dump", "--format", format, "points.pmf"});
    ASSERT_EQ(of_pmf.exit_status, 0) << of_pmf.err;
    EXPECT_EQ(of_pmf.err, "");
    // The documents name their file; all else is the same bytes, line by line.
    const std::string expected = Replaced(of_mem.out, "points.mem", "points.pmf");
    std::size_t line = 0;
    while (line < expected.size() && line < of_pmf.out.size()) {
      const std::size_t end = std::min(expected.find('\n', line), expected.size());
      ASSERT_EQ(of_pmf.out.substr(line, end + 1 - line), expected.substr(line, end + 1 - line));
      line = end + 1;
    }
    EXPECT_EQ(of_pmf.out.size(), expected.size());
  }
}

INSTANTIATE_TEST_SUITE_P(EveryDumpFormat, PointFileDump,
                         testing::Values("text", "csv", "json", "geojson", "gpx", "kml"),
                         [](const testing::TestParamInfo<std::string>& info) {
                           return info.param;
                         });

// The fields of the CSV dump's rows after its header; no field in these holds a comma.
std::vector<std::vector<std::string>> CsvRows(const std::string& csv) {
  std::vector<std::vector<std::string>> rows;
  std::size_t line = csv.find("\r\n") + 2;
  for (std::size_t end = csv.find("\r\n", line); end != std::string::npos;
       line = end + 2, end = csv.find("\r\n", line)) {
    std::vector<std::string> fields(1);
    for (const char c : csv.substr(line, end - line)) {
      if (c == ',') {
        fields.emplace_back();
      } else {
        fields.back() += c;
      }
    }
    rows.push_back(fields);
  }
  return rows;
}

// A DMS text of the CSV dump to the tenth of a second, as a point file carries it:
// "\" 35.39.19.297\"" gives " 35.39.19.2".
std::string Tenths(std::string field) {
  if (field.starts_with('"')) field = field.substr(1, field.size() - 2);
  return field.substr(0, field.size() - 2);
}

// A map document's positions are WGS 84 and dumped as they are, whatever document holds them,
// beside the Tokyo-datum texts its point file would carry; a .mem goes into the same document.
TEST_F(ImportEndToEnd, DumpOfMapDocumentsKeepsTheirOwnPositions) {
  Write("p.geojson", R"({"type": "FeatureCollection", "features": [{"type": "Feature", )"
                     R"("geometry": {"type": "Point", "coordinates": [139.7454, 35.6586]}, )"
                     R"("properties": {"name": "Tower"}}]})");
  Write("p.gpx", R"(<gpx version="1.1" xmlns="http://www.topografix.com/GPX/1/1">)"
                 R"(<wpt lon="139.7454" lat="35.6586"><name>Tower</name></wpt></gpx>)");
  Write("p.kml", R"(<kml xmlns="http://www.opengis.net/kml/2.2"><Document><Placemark>)"
                 R"(<name>Tower</name><Point><coordinates>139.7454,35.6586</coordinates></Point>)"
                 R"(</Placemark></Document></kml>)");
  Write("p.csv", "name,lon,lat\r\nTower,139.7454,35.6586\r\n");
  MemImageBuilder().WriteTo(work_.Path() / "empty.mem");
  ASSERT_EQ(Run({"-o", "tower.pmf", "p.gpx"}).exit_status, 0);
  const std::vector<std::vector<std::string>> carried =
      CsvRows(Run({"--dump", "--format", "csv", "tower.pmf"}).out);
  ASSERT_EQ(carried.size(), 1u);

  const ProcessResult result =
      Run({"--dump", "--format", "csv", "p.geojson", "p.gpx", "p.kml", "p.csv", "empty.mem"});
  EXPECT_EQ(result.exit_status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  const std::vector<std::vector<std::string>> rows = CsvRows(result.out);
  ASSERT_EQ(rows.size(), 4u);
  const std::vector<std::string> files = {"p.geojson", "p.gpx", "p.kml", "p.csv"};
  for (std::size_t k = 0; k < rows.size(); ++k) {
    SCOPED_TRACE(files[k]);
    ASSERT_EQ(rows[k].size(), 11u);
    EXPECT_EQ(rows[k][0], files[k]);
    EXPECT_EQ(rows[k][2], "Tower");
    // The point file's own to the tenth of a second that it carries.
    EXPECT_EQ(Tenths(rows[k][5]), Tenths(carried[0][5]));
    EXPECT_EQ(Tenths(rows[k][6]), Tenths(carried[0][6]));
    EXPECT_EQ(rows[k][7], "139.745400000");
    EXPECT_EQ(rows[k][8], "35.658600000");
    EXPECT_EQ(rows[k][10], "none");
  }
  EXPECT_EQ(carried[0][10], "TKY2JGD grid");
}

// Any position: the point file carries its coordinates to the tenth of a second, and its dump
// gives the .mem's texts, and positions within that tenth (3 m).
TEST_F(ImportEndToEnd, DumpOfAnyPointFileIsItsMemoryPointFileToATenthOfASecond) {
  std::mt19937 random(20261214);
  RandomMemImage(random, RandomCp932Text).WriteTo(work_.Path() / "points.mem");
  ASSERT_EQ(Run({"points.mem"}).exit_status, 0);
  const auto of_mem = CsvRows(Run({"--dump", "--format", "csv", "points.mem"}).out);
  const auto of_pmf = CsvRows(Run({"--dump", "--format", "csv", "points.pmf"}).out);
  ASSERT_EQ(of_pmf.size(), of_mem.size());
  for (std::size_t k = 0; k < of_mem.size(); ++k) {
    SCOPED_TRACE(k);
    ASSERT_EQ(of_pmf[k].size(), of_mem[k].size());
    for (const std::size_t same : {1, 2, 3, 4}) EXPECT_EQ(of_pmf[k][same], of_mem[k][same]);
    for (const std::size_t dms : {5, 6}) EXPECT_EQ(Tenths(of_pmf[k][dms]), Tenths(of_mem[k][dms]));
    for (const std::size_t degrees : {7, 8}) {
      EXPECT_NEAR(std::stod(of_pmf[k][degrees]), std::stod(of_mem[k][degrees]), 0.1 / 3600);
    }
  }
}

std::string FeatureCollection(const std::vector<std::string>& names) {
  std::string text = R"({"type": "FeatureCollection", "features": [)";
  for (std::size_t k = 0; k < names.size(); ++k) {
    text += (k ? ",\n" : "\n") +
            std::string(R"({"type": "Feature", "geometry": {"type": "Point", )"
                        R"("coordinates": [139.7454, 35.6586]}, "properties": {"name": ")") +
            names[k] + "\"}}";
  }
  return text + "]}";
}

TEST_F(ImportEndToEnd, NamesBecomeWhatCp932CanHold) {
  struct Case {
    std::string name;
    std::string written;  // as UTF-8
    std::string warning;  // a part of the one warning, or empty for none
  };
  const std::vector<Case> cases = {
      {"😀カフェ", "?カフェ", "U+1F600 \"😀\" has no CP932 form"},
      {"𠮷野家", "?野家", "U+20BB7"},
      {"ＡＢＣ１２３", "ＡＢＣ１２３", ""},
      {"ﾄｳｷｮｳﾀﾜｰ", "ﾄｳｷｮｳﾀﾜｰ", ""},
      {"か\u3099ッこう", "がッこう", ""},  // NFD kana, composed
      {"−5℃", "－5℃", ""},                 // U+2212 as its look-alike U+FF0D
      {"東京〜大阪", "東京～大阪", ""},    // U+301C as U+FF5E
      // 21 bytes, a two-byte character at bytes 20 and 21: cut before it, never inside.
      {"abcdefghijklmnopqrsあ", "abcdefghijklmnopqrs",
       "longer than 20 bytes; the navigation shows \"abcdefghijklmnopqrs\""},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Write("names.geojson", FeatureCollection({test.name}));
    const ProcessResult result = Run({"names.geojson"});
    EXPECT_EQ(result.exit_status, 0) << result.err;
    if (test.warning.empty()) {
      EXPECT_EQ(result.err, "");
    } else {
      EXPECT_TRUE(Contains(
          result.err, "quorvane-convert: names.geojson: warning: feature 1 \"" + test.name + "\""))
          << result.err;
      EXPECT_TRUE(Contains(result.err, test.warning)) << result.err;
    }
    const auto groups = PointGroups(work_.Path() / "names.pmf");
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(Cp932ToUtf8(groups[0][kNameGroup - 1]).value_or("?"), test.written);
  }
}

TEST_F(ImportEndToEnd, MoreThan200PointsGoIntoNumberedFiles) {
  struct Case {
    int points;
    std::vector<std::string> output_option;
    std::vector<std::pair<std::string, std::size_t>> files;  // name, points
    std::string success;
  };
  const std::vector<Case> cases = {
      {200, {}, {{"many.pmf", 200}}, "many.geojson -> many.pmf (200 points)\n"},
      {201,
       {},
       {{"many.pmf", 200}, {"many-2.pmf", 1}},
       "many.geojson -> many.pmf .. many-2.pmf (201 points in 2 files)\n"},
      {401,
       {},
       {{"many.pmf", 200}, {"many-2.pmf", 200}, {"many-3.pmf", 1}},
       "many.geojson -> many.pmf .. many-3.pmf (401 points in 3 files)\n"},
      {201,
       {"-o", "out.pmf"},
       {{"out.pmf", 200}, {"out-2.pmf", 1}},
       "many.geojson -> out.pmf .. out-2.pmf (201 points in 2 files)\n"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.points);
    for (const auto& entry : fs::directory_iterator(work_.Path())) fs::remove(entry.path());
    std::vector<std::string> names;
    for (int k = 1; k <= test.points; ++k) names.push_back("p" + std::to_string(k));
    Write("many.geojson", FeatureCollection(names));
    std::vector<std::string> arguments = test.output_option;
    arguments.push_back("many.geojson");
    const ProcessResult result = Run(arguments);
    EXPECT_EQ(result.exit_status, 0) << result.err;
    EXPECT_EQ(result.out, test.success);
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(work_.Path())) ++files;
    EXPECT_EQ(files, test.files.size() + 1);
    int first = 1;
    for (const auto& [name, count] : test.files) {
      const auto groups = PointGroups(work_.Path() / name);
      ASSERT_EQ(groups.size(), count) << name;
      // In the order of the document.
      EXPECT_EQ(groups.front()[kNameGroup - 1], "p" + std::to_string(first)) << name;
      first += static_cast<int>(count);
    }
  }
}

std::vector<std::string> PointNames(int points) {
  std::vector<std::string> names;
  for (int k = 1; k <= points; ++k) names.push_back("p" + std::to_string(k));
  return names;
}

// A shorter set leaves the last files of a longer one: each is named and the call fails, until
// --prune removes those that are point files. A .mem conversion, a set of one, does the same.
TEST_F(ImportEndToEnd, TheFilesOfAnEarlierLongerSetAreNamedAndPruneRemovesThem) {
  Write("big.geojson", FeatureCollection(PointNames(450)));
  ASSERT_EQ(Run({"big.geojson"}).exit_status, 0);
  Write("big.geojson", FeatureCollection(PointNames(250)));

  const ProcessResult shorter = Run({"big.geojson"});
  EXPECT_EQ(shorter.exit_status, 1);
  EXPECT_EQ(shorter.out, "big.geojson -> big.pmf .. big-2.pmf (250 points in 2 files)\n");
  EXPECT_EQ(shorter.err,
            "quorvane-convert: big-3.pmf: warning: left from an earlier, longer set of big.pmf, "
            "which now ends before it; remove it or run with --prune\n");
  EXPECT_EQ(PointGroups(work_.Path() / "big-3.pmf").size(), 50u);

  const ProcessResult pruned = Run({"--prune", "big.geojson"});
  EXPECT_EQ(pruned.exit_status, 0) << pruned.err;
  EXPECT_EQ(pruned.err, "");
  EXPECT_EQ(pruned.out,
            "big.geojson -> big.pmf .. big-2.pmf (250 points in 2 files)\n"
            "removed big-3.pmf (left from an earlier, longer set of big.pmf)\n");
  EXPECT_EQ(work_.Listing(), (std::vector<std::string>{"big-2.pmf", "big.geojson", "big.pmf"}));

  // A file that only has such a name is not the set's to remove.
  MemImageBuilder image;
  image.Present(0).Name(0, "m1");
  image.WriteTo(work_.Path() / "big.mem");
  Write("big-3.pmf", "my notes");
  const ProcessResult converted = Run({"--prune", "big.mem"});
  EXPECT_EQ(converted.exit_status, 1);
  EXPECT_EQ(converted.out,
            "big.mem -> big.pmf (1 point)\n"
            "removed big-2.pmf (left from an earlier, longer set of big.pmf)\n");
  EXPECT_EQ(converted.err,
            "quorvane-convert: big-3.pmf: warning: follows the files of big.pmf but is no point "
            "file; not removed\n");
  EXPECT_EQ(work_.Listing(),
            (std::vector<std::string>{"big-3.pmf", "big.geojson", "big.mem", "big.pmf"}));
}

// The files of a set are all written before any replaces its old file: a folder in the place
// of the second leaves the old first file as it was, and no temporary file.
TEST_F(ImportEndToEnd, ASetThatCannotBeWrittenWholeLeavesTheOldFiles) {
  Write("big.pmf", "old first");
  fs::create_directory(work_.Path() / "big-2.pmf");
  Write("big.geojson", FeatureCollection(PointNames(250)));
  const ProcessResult result = Run({"big.geojson"});
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_TRUE(Contains(result.err, "big-2.pmf")) << result.err;
  const std::vector<unsigned char> first = ReadAllBytes(work_.Path() / "big.pmf");
  EXPECT_EQ(std::string(first.begin(), first.end()), "old first");
  EXPECT_EQ(work_.Listing(), (std::vector<std::string>{"big-2.pmf", "big.geojson", "big.pmf"}));
}

TEST_F(ImportEndToEnd, BrokenDocumentsWriteNothingAndSayWhy) {
  std::string bomb = "<?xml version=\"1.0\"?>\n<!DOCTYPE gpx [\n<!ENTITY a0 \"lol\">\n";
  for (int k = 1; k < 10; ++k) {
    bomb += "<!ENTITY a" + std::to_string(k) + " \"";
    for (int n = 0; n < 10; ++n) bomb += "&a" + std::to_string(k - 1) + ";";
    bomb += "\">\n";
  }
  bomb += "]>\n<gpx><wpt lat=\"35\" lon=\"139\"><name>&a9;</name></wpt></gpx>\n";
  struct Case {
    std::string file;
    std::string text;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"truncated.gpx", "<?xml version=\"1.0\"?>\n<gpx>\n<wpt lat=\"35\" lon=\"139\"><name>a",
       "truncated.gpx: line 3: no well-formed XML"},
      {"bomb.gpx", bomb, "bomb.gpx: a DOCTYPE declaration is refused"},
      {"other.gpx", "<kml><Placemark/></kml>", "other.gpx: no GPX document"},
      {"broken.geojson", R"({"type": "FeatureCollection", "features": [)",
       "broken.geojson: no well-formed JSON"},
      {"list.json", "[1, 2, 3]", "list.json: no GeoJSON document"},
      {"config.json", R"({"type": "config", "points": []})", "config.json: no GeoJSON document"},
      // UTF-16 with half a surrogate pair: one line naming the file, nothing from the parser
      // itself.
      {"utf16.gpx", std::string("\xFF\xFE<\0g\0p\0x\0\0\xD8\0\0", 14), "utf16.gpx: "},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.file);
    Write(test.file, test.text);
    const ProcessResult result = Run({"-o", "out.pmf", test.file});
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_TRUE(Contains(result.err, "quorvane-convert: " + test.reason)) << result.err;
    EXPECT_TRUE(Contains(result.err, "nothing was written")) << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_FALSE(fs::exists(work_.Path() / "out.pmf"));
  }
}

TEST_F(ImportEndToEnd, PointsThatCannotBeWrittenAreSkippedAndTheRestIsWritten) {
  Write("trip.gpx", R"(<?xml version="1.0"?>
<gpx creator="phone"><wpt lon="139.1"><name>no lat</name></wpt>
<wpt lat="48.85" lon="2.35"><name>Paris</name></wpt>
<wpt lat="35.1" lon="139.1"><name>ok</name><cmt>memo</cmt><sym>45</sym></wpt>
<trk><trkseg><trkpt lat="35" lon="139"/></trkseg></trk></gpx>)");
  const ProcessResult result = Run({"-i", "3", "trip.gpx"});
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_TRUE(Contains(result.err, "quorvane-convert: trip.gpx: waypoint 1 \"no lat\": skipped"))
      << result.err;
  EXPECT_TRUE(Contains(result.err, "waypoint 2 \"Paris\": skipped, it lies outside")) << result.err;
  EXPECT_TRUE(Contains(result.err, "warning: waypoint 3 \"ok\": icon \"45\"")) << result.err;
  EXPECT_TRUE(Contains(result.err, "1 track was passed over")) << result.err;
  const auto groups = PointGroups(work_.Path() / "trip.pmf");
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0][kIconGroup - 1], "03");
  EXPECT_EQ(groups[0][kNameGroup - 1], "ok");
}

// A line names the point and the value it is about; a document's text of any length is cut to
// 40 characters there, so that a huge name makes a line, not megabytes on standard error.
TEST_F(ImportEndToEnd, AHugeNameOrValueIsCutInTheLineThatNamesIt) {
  const std::string huge(100000, 'N');
  Write("trip.gpx", "<gpx><wpt lon=\"139.1\"><name>" + huge +
                        "</name></wpt><wpt lat=\"35.1\" "
                        "lon=\"139.1\"><name>" +
                        huge + "</name><sym>" + std::string(100000, '9') + "</sym></wpt></gpx>");
  const ProcessResult result = Run({"trip.gpx"});
  EXPECT_EQ(result.exit_status, 1);
  const std::string shown = "\"" + std::string(40, 'N') + "\u2026\"";
  EXPECT_TRUE(Contains(result.err, "waypoint 1 " + shown + ": skipped")) << result.err.size();
  EXPECT_TRUE(Contains(result.err, "waypoint 2 " + shown + ": icon \"" + std::string(40, '9') +
                                       "\u2026\" is no icon number"))
      << result.err.size();
  EXPECT_LT(result.err.size(), 1000u);
}

TEST_F(ImportEndToEnd, MergePutsThePointsOfEveryInputIntoOneFileInTheOrderGiven) {
  MemImageBuilder image;
  image.Present(0).Name(0, "m1").Present(1).Name(1, "m2");
  image.WriteTo(work_.Path() / "route.mem");
  Write("shops.geojson", FeatureCollection({"g1"}));
  const ProcessResult result =
      Run({"--merge", "-i", "4", "-o", "all.pmf", "shops.geojson", "route.mem"});
  EXPECT_EQ(result.exit_status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, "2 inputs -> all.pmf (3 points)\n");
  const auto groups = PointGroups(work_.Path() / "all.pmf");
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0][kNameGroup - 1], "g1");
  EXPECT_EQ(groups[1][kNameGroup - 1], "m1");
  EXPECT_EQ(groups[2][kNameGroup - 1], "m2");
  for (const auto& line : groups) EXPECT_EQ(line[kIconGroup - 1], "04");

  // The memory-point file's points are those its own conversion gives.
  ASSERT_EQ(Run({"-i", "4", "route.mem"}).exit_status, 0);
  const auto converted = PointGroups(work_.Path() / "route.pmf");
  ASSERT_EQ(converted.size(), 2u);
  for (std::size_t k = 0; k < converted.size(); ++k) {
    for (std::size_t group = 0; group + 1 < kTimeStampGroup; ++group) {
      EXPECT_EQ(groups[k + 1][group], converted[k][group]) << "group " << group + 1;
    }
  }
}

// 0 when everything was written, 1 when a file or a point was left out (the rest is written).
TEST_F(ImportEndToEnd, ExitStatusSaysWhetherEverythingWasWritten) {
  Write("good.geojson", FeatureCollection({"a", "b"}));
  Write("emoji.geojson", FeatureCollection({"a", "😀"}));
  Write("broken.geojson", "{");
  struct Case {
    std::vector<std::string> arguments;
    int exit_status;
    std::vector<std::pair<std::string, std::size_t>> files;  // name, points
    std::string error;                                       // a part of standard error
  };
  const std::vector<Case> cases = {
      {{"good.geojson"}, 0, {{"good.pmf", 2}}, ""},
      {{"emoji.geojson"}, 0, {{"emoji.pmf", 2}}, "\"?\" is written in its place"},
      {{"--strict", "emoji.geojson"},
       1,
       {{"emoji.pmf", 1}},
       "emoji.geojson: feature 2 \"😀\": skipped, its name holds U+1F600 \"😀\", which has no "
       "CP932 form (--strict)"},
      {{"--strict", "good.geojson"}, 0, {{"good.pmf", 2}}, ""},
      {{"good.geojson", "missing.gpx"}, 1, {{"good.pmf", 2}}, "missing.gpx: "},
      {{"--merge", "-o", "all.pmf", "good.geojson", "broken.geojson"},
       1,
       {{"all.pmf", 2}},
       "broken.geojson: no well-formed JSON"},
      {{"--merge", "-o", "all.pmf", "missing.gpx", "broken.geojson"}, 1, {}, "missing.gpx"},
      {{"--merge", "-o", "all.txt", "good.geojson"}, 1, {}, "must end in .pmf"},
      {{"--merge", "good.geojson"}, 2, {}, "--merge puts all points into one point file"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.arguments.back());
    for (const char* name : {"good.pmf", "emoji.pmf", "all.pmf"}) fs::remove(work_.Path() / name);
    const ProcessResult result = Run(test.arguments);
    EXPECT_EQ(result.exit_status, test.exit_status) << result.err;
    if (test.error.empty()) {
      EXPECT_EQ(result.err, "");
    } else {
      EXPECT_TRUE(Contains(result.err, test.error)) << result.err;
    }
    for (const auto& [name, points] : test.files) {
      EXPECT_EQ(PointGroups(work_.Path() / name).size(), points) << name;
    }
    if (test.files.empty()) {
      EXPECT_FALSE(fs::exists(work_.Path() / "all.pmf"));
    }
  }
}

// A point file read back under its own name would replace the only copy of its points.
TEST_F(ImportEndToEnd, AnOutputThatIsItsOwnInputIsRefused) {
  Write("trip.gpx", R"(<gpx><wpt lat="35.1" lon="139.1"><name>ok</name></wpt></gpx>)");
  std::error_code error;
  fs::create_hard_link(work_.Path() / "trip.gpx", work_.Path() / "linked.pmf", error);
  if (error) GTEST_SKIP() << "no hard links here: " << error.message();
  const std::vector<unsigned char> before = ReadAllBytes(work_.Path() / "trip.gpx");
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"-o", "linked.pmf", "trip.gpx"},
        std::vector<std::string>{"--merge", "-o", "linked.pmf", "trip.gpx"}}) {
    SCOPED_TRACE(arguments.front());
    const ProcessResult result = Run(arguments);
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_TRUE(Contains(result.err,
                         "trip.gpx: the output linked.pmf is this input itself; "
                         "nothing was written"))
        << result.err;
    EXPECT_EQ(ReadAllBytes(work_.Path() / "trip.gpx"), before);
  }

  MemImageBuilder image;
  image.Present(0).Name(0, "A");
  image.WriteTo(work_.Path() / "a.mem");
  ASSERT_EQ(Run({"a.mem"}).exit_status, 0);
  const std::vector<unsigned char> point_file = ReadAllBytes(work_.Path() / "a.pmf");
  const ProcessResult result = Run({"a.pmf"});
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_TRUE(Contains(result.err, "a.pmf: the output a.pmf is this input itself")) << result.err;
  EXPECT_EQ(ReadAllBytes(work_.Path() / "a.pmf"), point_file);
  const ProcessResult elsewhere = Run({"-o", "b.pmf", "a.pmf"});
  EXPECT_EQ(elsewhere.exit_status, 0) << elsewhere.err;
  EXPECT_EQ(ContentsOf(work_.Path() / "b.pmf"), ContentsOf(work_.Path() / "a.pmf"));
}

}  // namespace
}  // namespace quorvane::test_support
