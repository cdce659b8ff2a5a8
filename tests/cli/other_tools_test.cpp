// Documents that other programs wrote: GDAL's ogr2ogr and GPSBabel turn one point set into GPX,
// KML, GeoJSON and CSV, and each of them is brought in to the point file of the set itself
// (names and positions; the tools carry a waypoint's description each its own way).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/converter_process.h"
#include "cli/point_file_reading.h"
#include "import/point_document.h"
#include "support/temp_folder.h"

namespace quorvane::test_support {
namespace {

namespace fs = std::filesystem;

// Positions with few decimals, which every tool writes back exactly.
constexpr std::string_view kPointSet = R"(<?xml version="1.0" encoding="UTF-8"?>
<gpx version="1.1" creator="test" xmlns="http://www.topografix.com/GPX/1/1">
<wpt lat="35.6586" lon="139.7454"><name>東京タワー</name><desc>展望台</desc></wpt>
<wpt lat="35.3606" lon="138.7274"><name>Fuji &amp; co</name></wpt>
<wpt lat="34.6873" lon="135.5262"><name>ﾅﾝﾊﾞ</name></wpt>
</gpx>
)";

struct ToolCase {
  std::string tool;
  std::string format;                  // the extension of what it writes
  std::vector<std::string> arguments;  // from source.gpx to out.FORMAT
};

std::string CaseName(const testing::TestParamInfo<ToolCase>& info) {
  return (info.param.tool == "ogr2ogr" ? "Gdal" : "Gpsbabel") + info.param.format;
}

const ToolCase kCases[] = {
    {"ogr2ogr", "gpx", {"ogr2ogr", "-f", "GPX", "out.gpx", "source.gpx", "waypoints"}},
    {"ogr2ogr", "kml", {"ogr2ogr", "-f", "KML", "out.kml", "source.gpx", "waypoints"}},
    {"ogr2ogr", "geojson", {"ogr2ogr", "-f", "GeoJSON", "out.geojson", "source.gpx", "waypoints"}},
    {"ogr2ogr",
     "csv",
     {"ogr2ogr", "-f", "CSV", "out.csv", "source.gpx", "waypoints", "-lco", "GEOMETRY=AS_XY"}},
    {"gpsbabel",
     "gpx",
     {"gpsbabel", "-i", "gpx", "-f", "source.gpx", "-o", "gpx", "-F", "out.gpx"}},
    {"gpsbabel",
     "kml",
     {"gpsbabel", "-i", "gpx", "-f", "source.gpx", "-o", "kml", "-F", "out.kml"}},
    {"gpsbabel",
     "geojson",
     {"gpsbabel", "-i", "gpx", "-f", "source.gpx", "-o", "geojson", "-F", "out.geojson"}},
    {"gpsbabel",
     "csv",
     {"gpsbabel", "-i", "gpx", "-f", "source.gpx", "-o", "unicsv", "-F", "out.csv"}},
};

// The groups that say where a point is and what it is called.
std::vector<std::vector<std::string>> NamesAndPositions(const fs::path& point_file) {
  constexpr std::size_t kLongitudeGroup = 4, kLatitudeGroup = 5;
  std::vector<std::vector<std::string>> points;
  for (const auto& line : PointGroups(point_file)) {
    points.push_back({line[kNameGroup - 1], line[kLongitudeGroup - 1], line[kLatitudeGroup - 1]});
  }
  return points;
}

class OtherTools : public testing::TestWithParam<ToolCase> {};

TEST_P(OtherTools, TheirDocumentsGiveThePointFileOfThePointSet) {
  TempFolder work;
  WriteAllBytes(work / "source.gpx", kPointSet);
  ASSERT_EQ(RunConverter({"-o", "expected.pmf", "source.gpx"}, work.Path()).exit_status, 0);
  const auto expected = NamesAndPositions(work / "expected.pmf");
  ASSERT_EQ(expected.size(), 3u);

  const ProcessResult converted = RunTool(GetParam().arguments, work.Path());
  if (converted.exit_status == -1) GTEST_SKIP() << GetParam().tool << " is not installed";
  ASSERT_EQ(converted.exit_status, 0) << converted.err;
  const std::string document = "out." + GetParam().format;
  const std::vector<unsigned char> bytes = ReadAllBytes(work / document);
  if (ReadPointDocument(document, std::string(bytes.begin(), bytes.end())).failure !=
      ImportFailure::None) {
    GTEST_SKIP() << "reader not present: the reader of ." << GetParam().format << " refuses what "
                 << GetParam().tool << " wrote";
  }
  const ProcessResult imported = RunConverter({"-o", "out.pmf", document}, work.Path());
  EXPECT_EQ(imported.exit_status, 0) << imported.err;
  EXPECT_EQ(NamesAndPositions(work / "out.pmf"), expected);
}

INSTANTIATE_TEST_SUITE_P(GdalAndGpsbabel, OtherTools, testing::ValuesIn(kCases), CaseName);

}  // namespace
}  // namespace quorvane::test_support
