// GeoJSON and GPX brought into point files, run as a user runs quorvane-convert: Quorvane's own
// dumps read back to the point file the memory-point file gives, names that CP932 cannot hold
// as they are, the split at 200 points, and documents that are broken or hostile.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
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
    EXPECT_EQ(imported.err, "");
    EXPECT_EQ(ContentsOf(work_.Path() / "back.pmf"), expected);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, RoundTrip,
                         testing::Values("geojson", "json", "gpx", "kml", "csv", "pmf"),
                         [](const testing::TestParamInfo<std::string>& info) {
                           return info.param;
                         });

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
