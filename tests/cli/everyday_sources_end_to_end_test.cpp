// The files users have, brought in as a user runs quorvane-convert: a My Maps KMZ, Google's
// saved places, Excel's CP932 table and its UTF-16 tab-separated text, checked in the point
// file's bytes; and the bad archives and tables, each refused in one line, with nothing written.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cli/converter_process.h"
#include "cli/point_file_reading.h"
#include "support/cp932_literal.h"
#include "support/temp_folder.h"
#include "support/zip_builder.h"

namespace quorvane::test_support {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kExtraTextGroup = 21;
constexpr std::size_t kDigitsGroup = 24;

bool Contains(const std::string& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

class EverydaySources : public testing::Test {
 protected:
  // RunConverter is given the temporary folder, so the bare names written by Write are found
  // there, and the point files the tests read back are written beside them.
  ProcessResult Run(const std::vector<std::string>& arguments) {
    return RunConverter(arguments, work_.Path());
  }
  void Write(const std::string& name, std::string_view bytes) {
    WriteAllBytes(work_.Path() / name, bytes);
  }
  // Name, second text and digits of each point of a point file, in CP932.
  std::vector<std::vector<std::string>> Texts(const std::string& point_file) {
    std::vector<std::vector<std::string>> texts;
    // at() throws when a line has fewer groups than asked for, so a short line fails the test
    // instead of being read out of range; the group numbers count from 1, hence the minus one.
    for (const auto& groups : PointGroups(work_.Path() / point_file)) {
      texts.push_back(
          {groups.at(kNameGroup - 1), groups.at(kExtraTextGroup - 1), groups.at(kDigitsGroup - 1)});
    }
    return texts;
  }
  TempFolder work_;
};

TEST_F(EverydaySources, EachFileGivesItsNamesAndTexts) {
  const std::string kml = R"(<?xml version="1.0" encoding="UTF-8"?>
<kml xmlns="http://www.opengis.net/kml/2.2"><Document><name>旅行</name><Folder>
<Placemark><name>東京タワー</name><description><![CDATA[港区芝公園]]></description>
<Point><coordinates>139.7454,35.6586,0</coordinates></Point></Placemark>
<Placemark><Point><coordinates>139.70,35.69,0</coordinates></Point></Placemark>
</Folder></Document></kml>)";
  // The PNG member beside doc.kml makes the archive hold more than the KML, so the conversion has
  // to pick doc.kml out of the other members.
  const std::vector<ZipMember> members = {
      {.name = "doc.kml", .bytes = kml},
      {.name = "images/icon-1.png", .bytes = "\x89PNG\r\n\x1a\n" + std::string(64, '\0')}};
  Write("mymaps.kmz", ZipBytes(members));
  Write("saved.json", R"({"type": "FeatureCollection", "features": [
    {"geometry": {"coordinates": [139.7454, 35.6586], "type": "Point"},
     "properties": {"google_maps_url": "http://maps.google.com/?cid=1",
                    "location": {"address": "港区芝公園4-2-8", "name": "東京タワー"}},
     "type": "Feature"},
    {"geometry": {"coordinates": [0, 0], "type": "Point"},
     "properties": {"google_maps_url": "http://maps.google.com/?q=x",
                    "Comment": "No location information is available for this saved place"},
     "type": "Feature"}]})");
  // The header row names the columns and does not count as a point, so only one point is expected;
  // its telephone text "03-1234-5678" is expected back as the digits group "0312345678", without
  // the hyphens.
  Write("excel.csv", Sjis("名称,住所,電話,緯度,経度\r\n表参道ソフト,渋谷区,03-1234-5678,35.6651,"
                          "139.7123\r\n"));
  // A little-endian UTF-16 byte order mark, then each ASCII byte followed by a zero byte, which is
  // that text's UTF-16LE form; its columns come in another order than the CSV's.
  std::string tsv = "\xFF\xFE";
  for (const char c : std::string("name\tlon\tlat\r\nA-1\t139.7\t35.6\r\n")) {
    tsv += c;
    tsv += '\0';
  }
  Write("unicode.tsv", tsv);

  const ProcessResult result = Run({"mymaps.kmz", "saved.json", "excel.csv", "unicode.tsv"});
  // The saved place without a position is skipped, and said so: status 1.
  EXPECT_EQ(result.exit_status, 1) << result.err;
  EXPECT_TRUE(Contains(result.out, "mymaps.kmz -> mymaps.pmf (2 points)")) << result.out;
  EXPECT_TRUE(Contains(result.err,
                       "quorvane-convert: mymaps.kmz: warning: placemark 2: has no "
                       "name; it is written without one"))
      << result.err;
  EXPECT_TRUE(Contains(result.err,
                       "quorvane-convert: saved.json: feature 2: skipped, the saved "
                       "place has no position (0,0)"))
      << result.err;
  // Exactly two line ends on standard error: the nameless placemark's warning and the skipped
  // saved place, and no other message.
  EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 2) << result.err;

  using Texts = std::vector<std::vector<std::string>>;
  EXPECT_EQ(
      this->Texts("mymaps.pmf"),
      (Texts{{"\x93\x8C\x8B\x9E\x83\x5E\x83\x8F\x81\x5B", Sjis("港区芝公園"), ""}, {"", "", ""}}));
  EXPECT_EQ(this->Texts("saved.pmf"), (Texts{{Sjis("東京タワー"), Sjis("港区芝公園4-2-8"), ""}}));
  // 表 and ソ end in 0x5C, which must stay the second byte of their character.
  EXPECT_EQ(
      this->Texts("excel.pmf"),
      (Texts{{"\x95\x5C\x8E\x51\x93\xB9\x83\x5C\x83\x74\x83\x67", Sjis("渋谷区"), "0312345678"}}));
  // The tab-separated table has only a name and a position, so its second text and digits stay
  // empty.
  EXPECT_EQ(this->Texts("unicode.pmf"), (Texts{{"A-1", "", ""}}));
}

TEST_F(EverydaySources, BadInputsAreRefusedInOneLineAndWriteNothing) {
  const std::string kml =
      "<kml><Placemark><name>A</name><Point><coordinates>139.7,35.6</coordinates></Point>"
      "</Placemark></kml>";
  // A well-formed KMZ that the cut case shortens, so that the truncation is the only fault in that
  // archive.
  const std::string good = ZipBytes(std::vector<ZipMember>{{.name = "doc.kml", .bytes = kml}});
  struct Case {
    std::string file;
    std::string bytes;
    std::string line;
  };
  // Cutting 10 bytes reaches into the 22-byte end-of-central-directory record; flags = 1 sets the
  // ZIP encryption bit; the bomb packs 4 << 20 = 4194304 spaces under a declared size of 1000; in
  // latin1.csv, 0xE9 followed by a space is no UTF-8, and 0x81 followed by a comma is no CP932
  // pair; the GeoJSON case has one feature with a null geometry and one with none.
  const std::vector<Case> cases = {
      {"cut.kmz", good.substr(0, good.size() - 10),
       "cut.kmz: truncated ZIP archive: the end of its central directory is missing"},
      {"photos.kmz", ZipBytes(std::vector<ZipMember>{{.name = "images/a.jpg", .bytes = "jpg"}}),
       "photos.kmz: the ZIP archive holds no KML at its root (doc.kml), so it is no KMZ"},
      {"secret.kmz",
       ZipBytes(std::vector<ZipMember>{{.name = "doc.kml", .bytes = kml, .flags = 1}}),
       "secret.kmz: entry \"doc.kml\" is encrypted"},
      {"bomb.kmz",
       ZipBytes(std::vector<ZipMember>{
           {.name = "doc.kml", .bytes = std::string(4 << 20, ' '), .declared_size = 1000}}),
       "bomb.kmz: entry \"doc.kml\" unpacks to more than its header says"},
      {"latin1.csv", "name,lon,lat\r\nCaf\xE9 \x81,139.7,35.6\r\n",
       "latin1.csv: line 2 is no UTF-8 text, and the table is no CP932 (Shift_JIS) or UTF-16 "
       "text either"},
      {"nowhere.geojson",
       R"({"type": "FeatureCollection", "features": [{"type": "Feature", "geometry": null,
           "properties": {"name": "A"}}, {"type": "Feature", "properties": {}}]})",
       "nowhere.geojson: feature 1 \"A\" and every other has no geometry"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Write(c.file, c.bytes);
    // A fixed output name lets each case check that out.pmf was never created, and no case leaves
    // it behind for the next one.
    const ProcessResult result = Run({"-o", "out.pmf", c.file});
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_TRUE(Contains(result.err, "quorvane-convert: " + c.line)) << result.err;
    EXPECT_TRUE(Contains(result.err, "nothing was written")) << result.err;
    // One line end only: the refusal is a single line, with no parser detail after it.
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_FALSE(fs::exists(work_.Path() / "out.pmf"));
  }
}

}  // namespace
}  // namespace quorvane::test_support
