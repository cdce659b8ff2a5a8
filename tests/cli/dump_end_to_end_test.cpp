// --dump as text, CSV and JSON, checked from outside: the JSON is read back by Python's parser.
// The coordinates are read as WGS 84 here, so that the decimal degrees are the stored ones; the
// map formats and the datum are tested with the map tools.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/converter_process.h"
#include "support/cp932_literal.h"
#include "support/mem_image_builder.h"
#include "support/temp_folder.h"

namespace quorvane::test_support {
namespace {

namespace fs = std::filesystem;

// A name with double-byte and half-width characters, one with the characters that JSON and CSV
// must escape, a second text ending in a lone lead byte, and an empty entry with coordinate 0.
MemImageBuilder AwkwardPoints() {
  MemImageBuilder image;
  image.Present(0).Name(0, "\x93\x8C\x8B\x9E\xC0\xDC\xB0").ExtraText(0, "\xD2\xD3");  // 東京ﾀﾜｰ ﾒﾓ
  image.Longitude(0, {0x1E, 0xB5, 0x68, 0x80}).Latitude(0, {0x07, 0xD6, 0x54, 0xFD});
  image.Digits(0, {0x01, 0x23, 0x45, 0x67, 0x89});
  image.Present(1).Name(1, "a\"b\\c\t,\x01").ExtraText(1, "ABCDEFGHIJKLMNO\x89");
  image.Present(2);
  return image;
}

// Reads the JSON document with Python and writes one line per point, fields separated by
// U+001F, so that the test compares the texts exactly as a JSON reader gets them.
constexpr const char* kReadBack = R"(
import json, sys
document = json.load(open(sys.argv[1], encoding="utf-8"))
with open(sys.argv[2], "w", encoding="utf-8", newline="") as out:
    for item in document:
        for p in item["points"]:
            assert isinstance(p["index"], int) and isinstance(p["longitude_deg"], float)
            fields = [item["file"], str(p["index"]), p["name"], p["extra_text"], p["digits"],
                      p["longitude_dms"], p["latitude_dms"], repr(p["longitude_deg"]),
                      repr(p["latitude_deg"]), p["method"]]
            out.write("\x1f".join(fields) + "\x1e")
)";

std::string Joined(const std::vector<std::string>& fields) {
  std::string line;
  for (const std::string& field : fields) line += (line.empty() ? "" : "\x1f") + field;
  return line + "\x1e";
}

class DumpEndToEnd : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(work_ / u8"表ソ");
    AwkwardPoints().WriteTo(work_ / u8"表ソ" / u8"東京.mem");
    MemImageBuilder().WriteTo(work_ / "empty.mem");
  }
  TempFolder work_;
};

TEST_F(DumpEndToEnd, JsonReadsBackWithEveryText) {
  if (RunProgram({"python3", "-c", "pass"}) != 0) GTEST_SKIP() << "python3 is not installed";

  const ProcessResult result = RunConverter({"--dump", "--format", "json", "--datum", "wgs84",
                                             "表ソ/東京.mem", "missing.mem", "empty.mem"},
                                            work_.Path());

  EXPECT_EQ(result.exit_status, 1) << "the missing input fails";
  EXPECT_NE(result.err.find("file not found"), std::string::npos) << result.err;
  WriteAllBytes(work_ / "dump.json", result.out);
  ASSERT_EQ(RunProgram({"python3", "-c", kReadBack, (work_ / "dump.json").string(),
                        (work_ / "fields").string()}),
            0)
      << result.out;
  const std::vector<unsigned char> fields = ReadAllBytes(work_ / "fields");
  EXPECT_EQ(std::string(fields.begin(), fields.end()),
            Joined({"表ソ/東京.mem", "0", "東京ﾀﾜｰ", "ﾒﾓ", "0123456789", "139.45.30.500",
                    " 35.40.05.988", "139.758472222", "35.668330078", "none"}) +
                Joined({"表ソ/東京.mem", "1", "a\"b\\c\t,\x01", "ABCDEFGHIJKLMNO\uFFFD", "",
                        " 00.00.00.000", " 00.00.00.000", "0.0", "0.0", "none"}) +
                Joined({"表ソ/東京.mem", "2", "", "", "", " 00.00.00.000", " 00.00.00.000", "0.0",
                        "0.0", "none"}))
      << result.out;
  // empty.mem has no points but is still listed.
  EXPECT_NE(result.out.find("{\"file\": \"empty.mem\", \"points\": []}"), std::string::npos)
      << result.out;
}

TEST_F(DumpEndToEnd, JsonOfNoReadableInputIsStillADocument) {
  const ProcessResult result =
      RunConverter({"--dump", "--format=json", "none.mem", "notes.txt"}, work_.Path());
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.out, "[]\n");
  EXPECT_NE(result.err.find("notes.txt: not a memory-point file name; the input must end in "
                            ".mem"),
            std::string::npos)
      << result.err;
}

TEST_F(DumpEndToEnd, CsvQuotesWhatNeedsIt) {
  const ProcessResult result = RunConverter(
      {"--dump", "--format", "csv", "--datum", "wgs84", "表ソ/東京.mem"}, work_.Path());

  EXPECT_EQ(result.exit_status, 0) << result.err;
  EXPECT_EQ(result.out,
            "file,index,name,extra_text,digits,longitude_dms,latitude_dms,longitude_deg,"
            "latitude_deg,WKT,method\r\n"
            "表ソ/東京.mem,0,東京ﾀﾜｰ,ﾒﾓ,0123456789,139.45.30.500,\" 35.40.05.988\",139.758472222,"
            "35.668330078,POINT (139.758472222 35.668330078),none\r\n"
            "表ソ/東京.mem,1,\"a\"\"b\\c\t,\x01\",ABCDEFGHIJKLMNO\uFFFD,,\" 00.00.00.000\","
            "\" 00.00.00.000\",0.000000000,0.000000000,POINT (0.000000000 0.000000000),none\r\n"
            "表ソ/東京.mem,2,,,,\" 00.00.00.000\",\" 00.00.00.000\",0.000000000,0.000000000,"
            "POINT (0.000000000 0.000000000),none\r\n");
}

TEST_F(DumpEndToEnd, TextIsATablePerInput) {
  const ProcessResult result =
      RunConverter({"--dump", "--datum=EPSG:4326", "表ソ/東京.mem", "empty.mem"}, work_.Path());

  EXPECT_EQ(result.exit_status, 0) << result.err;
  // Columns line up on a terminal: Japanese characters take two columns, half-width ones one.
  EXPECT_EQ(result.out,
            "表ソ/東京.mem (3 points)\n"
            "  #  name              second text       digits      longitude      latitude      "
            "      lon (deg)       lat (deg)\n"
            "  0  東京ﾀﾜｰ           ﾒﾓ                0123456789  139.45.30.500   35.40.05.988 "
            "  139.758472222    35.668330078\n"
            "  1  a\"b\\c␉,␁          ABCDEFGHIJKLMNO\uFFFD  "
            "             00.00.00.000   00.00.00.000     0.000000000     0.000000000\n"
            "  2                                                   00.00.00.000   00.00.00.000  "
            "   0.000000000     0.000000000\n"
            "\n"
            "empty.mem (0 points)\n");
}

// A Tokyo-datum file with the default datum gives the same document on every platform, byte for
// byte: the grid is the program's own, and so is every digit of the decimal degrees. The points:
// the Japanese datum origin (by the grid), open sea south of the Boso peninsula (where the grid
// has no parameter: EPSG:15484) and a name that XML must escape.
TEST_F(DumpEndToEnd, GpxOfTokyoDatumFileIsTheSameBytesOnEveryPlatform) {
  MemImageBuilder image;
  image.Present(0).Name(0, Sjis("日本経緯度原点")).ExtraText(0, Sjis("麻布"));
  image.Longitude(0, {0x1E, 0xB4, 0xA0, 0x81}).Latitude(0, {0x07, 0xD5, 0x94, 0x84});
  image.Present(1).Name(1, Sjis("ｿｰｽ沖"));
  image.Longitude(1, {0x1E, 0xDF, 0x20, 0x00}).Latitude(1, {0x07, 0x78, 0x80, 0x00});
  image.Present(2).Name(2, "a<b>&\"c'").Digits(2, {0x06, 0x12, 0x34, 0x56, 0x78});
  image.Longitude(2, {0x1D, 0xC5, 0xE0, 0x00}).Latitude(2, {0x07, 0x9F, 0xE0, 0x00});
  image.WriteTo(work_ / "tokyo.mem");

  const ProcessResult result =
      RunConverter({"--dump", "--format", "gpx", "-o", "tokyo.gpx", "tokyo.mem"}, work_.Path());

  ASSERT_EQ(result.exit_status, 0) << result.err;
  const std::vector<unsigned char> bytes = ReadAllBytes(work_ / "tokyo.gpx");
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<gpx version=\"1.1\" creator=\"quorvane-convert\" "
            "xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
            "  <wpt lat=\"35.658104683\" lon=\"139.741353701\">\n"
            "    <name>日本経緯度原点</name>\n"
            "    <desc>麻布</desc>\n"
            "    <src>tokyo.mem (TKY2JGD grid)</src>\n"
            "  </wpt>\n"
            "  <wpt lat=\"34.003444793\" lon=\"140.496770530\">\n"
            "    <name>ｿｰｽ沖</name>\n"
            "    <src>tokyo.mem (EPSG:15484)</src>\n"
            "  </wpt>\n"
            "  <wpt lat=\"34.703252586\" lon=\"135.497190325\">\n"
            "    <name>a&lt;b&gt;&amp;&quot;c&apos;</name>\n"
            "    <cmt>0612345678</cmt>\n"
            "    <src>tokyo.mem (TKY2JGD grid)</src>\n"
            "  </wpt>\n"
            "</gpx>\n");
}

TEST_F(DumpEndToEnd, OutputFileGetsTheDocumentOfEveryInput) {
  const ProcessResult to_stdout =
      RunConverter({"--dump", "--format", "geojson", "表ソ/東京.mem", "empty.mem"}, work_.Path());
  const ProcessResult to_file = RunConverter(
      {"--dump", "--format", "geojson", "-o", "表ソ/地図.geojson", "表ソ/東京.mem", "empty.mem"},
      work_.Path());

  EXPECT_EQ(to_file.exit_status, 0) << to_file.err;
  EXPECT_EQ(to_file.out, "");
  EXPECT_EQ(to_file.err, "");
  const std::vector<unsigned char> written = ReadAllBytes(work_ / u8"表ソ" / u8"地図.geojson");
  EXPECT_EQ(std::string(written.begin(), written.end()), to_stdout.out);
  EXPECT_EQ(work_.Listing(), (std::vector<std::string>{"empty.mem", "表ソ"}));
}

TEST_F(DumpEndToEnd, OutputFileFailuresNameTheFileAndLeaveNothing) {
  const ProcessResult no_folder = RunConverter(
      {"--dump", "--format", "kml", "-o", "missing/points.kml", "表ソ/東京.mem"}, work_.Path());
  EXPECT_EQ(no_folder.exit_status, 1);
  EXPECT_NE(no_folder.err.find("missing/points.kml: "), std::string::npos) << no_folder.err;

#ifndef _WIN32
  // A name is the file system's, whatever its characters: it is no failure. (Windows refuses a
  // name that CP932 cannot hold before anything is touched, as ConvertEndToEnd tests.)
  const ProcessResult no_cp932 = RunConverter(
      {"--dump", "--format", "kml", "-o", "地図\U0001F5FE.kml", "表ソ/東京.mem"}, work_.Path());
  EXPECT_EQ(no_cp932.exit_status, 0) << no_cp932.err;
  EXPECT_TRUE(std::filesystem::remove(work_ / u8"地図\U0001F5FE.kml"));
#endif

  // The dump would otherwise replace the memory-point file it reads.
  const std::vector<unsigned char> before = ReadAllBytes(work_ / "empty.mem");
  const ProcessResult onto_input =
      RunConverter({"--dump", "--format", "csv", "-o", "./empty.mem", "表ソ/東京.mem", "empty.mem"},
                   work_.Path());
  EXPECT_EQ(onto_input.exit_status, 1);
  EXPECT_NE(onto_input.err.find("./empty.mem: is one of the inputs"), std::string::npos)
      << onto_input.err;
  EXPECT_EQ(ReadAllBytes(work_ / "empty.mem"), before);
  EXPECT_EQ(work_.Listing(), (std::vector<std::string>{"empty.mem", "表ソ"}));

  // A mistyped input does not replace an earlier document with an empty one.
  WriteAllBytes(work_ / "map.geojson", "earlier");
  const ProcessResult nothing_read = RunConverter(
      {"--dump", "--format", "geojson", "-o", "map.geojson", "東京.mem"}, work_.Path());
  EXPECT_EQ(nothing_read.exit_status, 1);
  EXPECT_NE(nothing_read.err.find("map.geojson: no input could be read; nothing was written"),
            std::string::npos)
      << nothing_read.err;
  const std::vector<unsigned char> kept = ReadAllBytes(work_ / "map.geojson");
  EXPECT_EQ(std::string(kept.begin(), kept.end()), "earlier");

#ifndef _WIN32
  // A link to nothing is not replaced by a file; the reason follows the name on one line.
  std::filesystem::create_symlink("nowhere/points.kml", work_ / "link.kml");
  const ProcessResult dangling =
      RunConverter({"--dump", "--format", "kml", "-o", "link.kml", "表ソ/東京.mem"}, work_.Path());
  EXPECT_EQ(dangling.exit_status, 1);
  EXPECT_EQ(dangling.err, "quorvane-convert: link.kml is a link to a file that does not exist\n");
  EXPECT_FALSE(std::filesystem::exists(work_ / "nowhere"));
#endif
}

// Only a corrupt word gives a latitude beyond 90 degrees: the point keeps its texts, shown
// without a position, except in GPX, which has no waypoint without one.
TEST_F(DumpEndToEnd, PointOffTheEarthIsReportedAndKeptWhereTheFormatAllows) {
  MemImageBuilder image;
  image.Present(0).Name(0, "A").Latitude(0, {0x13, 0xC6, 0x80, 0x80});  // 90 degrees 0.5 s
  image.Present(1).Name(1, "B").Longitude(1, {0x1E, 0xB5, 0x68, 0x80});
  image.WriteTo(work_ / "odd.mem");

  const ProcessResult geojson =
      RunConverter({"--dump", "--format", "geojson", "odd.mem"}, work_.Path());
  EXPECT_EQ(geojson.exit_status, 0) << geojson.err;
  EXPECT_NE(geojson.out.find("\"geometry\": null, \"properties\": {\"file\": \"odd.mem\", "
                             "\"index\": 0, \"name\": \"A\""),
            std::string::npos)
      << geojson.out;
  EXPECT_NE(geojson.err.find("odd.mem: point 0 (longitude  00.00.00.000, latitude  90.00.00.500) "
                             "is no place on the earth; written without a position"),
            std::string::npos)
      << geojson.err;

  const ProcessResult gpx = RunConverter({"--dump", "--format", "gpx", "odd.mem"}, work_.Path());
  EXPECT_EQ(gpx.exit_status, 1) << "a point is lost";
  EXPECT_EQ(gpx.out.find("<name>A</name>"), std::string::npos) << gpx.out;
  EXPECT_NE(gpx.out.find("<name>B</name>"), std::string::npos) << gpx.out;
  EXPECT_NE(gpx.err.find("left out"), std::string::npos) << gpx.err;
}

}  // namespace
}  // namespace quorvane::test_support
