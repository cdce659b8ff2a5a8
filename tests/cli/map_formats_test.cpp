// The map formats of --dump read back by the programs people use: GDAL's ogrinfo for GeoJSON,
// GPX, KML and CSV, gpsbabel for GPX. scripts/install-deps.sh installs both; a missing tool
// fails the test instead of skipping it.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/converter_process.h"
#include "support/cp932_literal.h"
#include "support/mem_image_builder.h"
#include "support/temp_folder.h"

namespace quorvane::test_support {
namespace {

namespace fs = std::filesystem;

// The stored coordinate word of an angle in arc-seconds, to the nearest 1/256 second.
std::array<std::uint8_t, 4> Word(double arc_seconds) {
  const auto units = static_cast<std::uint32_t>(std::llround(arc_seconds * 256));
  const std::uint32_t q = units / 256 * 4;
  return {static_cast<std::uint8_t>(q >> 16), static_cast<std::uint8_t>(q >> 8),
          static_cast<std::uint8_t>(q), static_cast<std::uint8_t>(units % 256)};
}

double Seconds(int degrees, int minutes, double seconds) {
  return degrees * 3600.0 + minutes * 60.0 + seconds;
}

// The Japanese datum origin (Nihon Keido Genten, Azabu, Tokyo) as the national survey publishes
// it in the Tokyo datum and in JGD2000, which is WGS 84 within centimetres.
const double kOriginTokyoLongitude = Seconds(139, 44, 40.5020);
const double kOriginTokyoLatitude = Seconds(35, 39, 17.5148);
const double kOriginWgs84Longitude = Seconds(139, 44, 28.8759) / 3600;
const double kOriginWgs84Latitude = Seconds(35, 39, 29.1572) / 3600;

struct Place {
  double longitude = 0.0;
  double latitude = 0.0;
};

double MetresBetween(Place a, Place b) {
  constexpr double kEarthRadius = 6'371'000.0;
  constexpr double kRadians = std::numbers::pi / 180.0;
  const double x =
      (b.longitude - a.longitude) * kRadians * std::cos((a.latitude + b.latitude) / 2 * kRadians);
  const double y = (b.latitude - a.latitude) * kRadians;
  return std::hypot(x, y) * kEarthRadius;
}

// The stored position of a coordinate word pair read as WGS 84, as --dump writes it.
Place Stored(double longitude_seconds, double latitude_seconds) {
  const auto degrees = [](double seconds) { return std::round(seconds * 256) / 256 / 3600; };
  return {degrees(longitude_seconds), degrees(latitude_seconds)};
}

// Names with the CP932 characters that converters get wrong: half-width katakana, 表 with its
// 0x5C second byte, NEC and IBM extension characters, the characters markup must escape. One
// second text ends in a lone lead byte, one holds a control character that XML cannot carry.
struct FixturePoint {
  std::string name;
  std::string extra_text;      // as a JSON or CSV reader gets it
  std::string xml_extra_text;  // as a GPX or KML reader gets it
  double longitude_seconds;
  double latitude_seconds;
};

std::vector<FixturePoint> FixturePoints() {
  return {
      {"ﾃｽﾄ表①㈱", "ﾒﾓ", "ﾒﾓ", kOriginTokyoLongitude, kOriginTokyoLatitude},
      {"a<b>&\"c'", "ABCDEFGHIJKLMNO\uFFFD", "ABCDEFGHIJKLMNO\uFFFD", Seconds(135, 30, 0),
       Seconds(34, 42, 0)},
      {"大阪ｿｰｽ", "x\x01y", "x␁y", Seconds(135, 29, 59.996), Seconds(34, 40, 0.5)},
  };
}

MemImageBuilder FixtureImage() {
  MemImageBuilder image;
  image.Present(0).Name(0, Sjis("ﾃｽﾄ表①㈱")).ExtraText(0, Sjis("ﾒﾓ"));
  image.Present(1).Name(1, "a<b>&\"c'").ExtraText(1, "ABCDEFGHIJKLMNO\x89");
  image.Present(2).Name(2, Sjis("大阪ｿｰｽ")).ExtraText(2, "x\x01y");
  const std::vector<FixturePoint> points = FixturePoints();
  for (int i = 0; i < 3; ++i) {
    const FixturePoint& point = points[static_cast<std::size_t>(i)];
    image.Longitude(i, Word(point.longitude_seconds)).Latitude(i, Word(point.latitude_seconds));
    image.Digits(i, {0x01, 0x23, 0x45, 0x6F, 0xFF});
  }
  return image;
}

// One feature as ogrinfo lists it.
struct Feature {
  std::string name;
  std::string extra_text;
  std::string method;  // the field that says how the position was placed
  std::optional<Place> place;
};

// How each format names its fields, as GDAL reads them.
struct MapFormat {
  std::string format;  // --format and file extension
  std::string name_field;
  std::string extra_text_field;
  std::string method_field;
  bool xml;
};

void PrintTo(const MapFormat& format, std::ostream* stream) {
  *stream << format.format;
}

const MapFormat kMapFormats[] = {
    {"geojson", "name", "extra_text", "method", false},
    {"gpx", "name", "desc", "src", true},
    {"kml", "Name", "description", "method", true},
    {"csv", "name", "extra_text", "method", false},
};

std::string FieldValue(const std::string& line, const std::string& field) {
  const std::string prefix = "  " + field + " (String) = ";
  return line.starts_with(prefix) ? line.substr(prefix.size()) : std::string();
}

// The features of every layer in `ogrinfo -al -q` output.
std::vector<Feature> ParseFeatures(const std::string& listing, const MapFormat& format) {
  std::vector<Feature> features;
  std::istringstream stream(listing);
  for (std::string line; std::getline(stream, line);) {
    if (line.starts_with("OGRFeature(")) {
      features.emplace_back();
    } else if (features.empty()) {
      continue;
    } else if (line.starts_with("  " + format.name_field + " (String) = ")) {
      features.back().name = FieldValue(line, format.name_field);
    } else if (line.starts_with("  " + format.extra_text_field + " (String) = ")) {
      features.back().extra_text = FieldValue(line, format.extra_text_field);
    } else if (line.starts_with("  " + format.method_field + " (String) = ")) {
      features.back().method = FieldValue(line, format.method_field);
    } else if (line.starts_with("  POINT (")) {
      Place place;
      std::istringstream point(line.substr(9));
      point >> place.longitude >> place.latitude;
      features.back().place = place;
    }
  }
  return features;
}

// The method as the format records it: GPX's src names the file and, in parentheses, the method.
std::string RecordedMethod(std::string_view method, const MapFormat& format) {
  return format.format == "gpx" ? "points.mem (" + std::string(method) + ')' : std::string(method);
}

// ogrinfo's listing of `file`, failing the test when ogrinfo cannot be run or reports an error.
std::vector<Feature> OgrFeatures(const fs::path& file, const MapFormat& format) {
  const ProcessResult listed = RunTool({"ogrinfo", "-al", "-q", file.string()}, file.parent_path());
  EXPECT_NE(listed.exit_status, -1)
      << "ogrinfo is not installed (gdal-bin; scripts/install-deps.sh installs it)";
  EXPECT_EQ(listed.exit_status, 0) << listed.err;
  EXPECT_EQ(listed.err.find("ERROR"), std::string::npos) << listed.err;
  return ParseFeatures(listed.out, format);
}

class MapFormats : public testing::TestWithParam<MapFormat> {
 protected:
  void SetUp() override {
    FixtureImage().WriteTo(work_ / "points.mem");
    MemImageBuilder().WriteTo(work_ / "empty.mem");
  }
  fs::path Output() const { return work_ / ("points." + GetParam().format); }
  TempFolder work_;
};

TEST_P(MapFormats, OgrinfoListsEveryPointWithItsTextsAndStoredPosition) {
  const ProcessResult dumped = RunConverter({"--dump", "--format", GetParam().format, "--datum",
                                             "wgs84", "-o", Output().filename(), "points.mem"},
                                            work_.Path());
  ASSERT_EQ(dumped.exit_status, 0) << dumped.err;
  EXPECT_EQ(dumped.out, "") << "the document goes into the file";

  const std::vector<Feature> features = OgrFeatures(Output(), GetParam());
  const std::vector<FixturePoint> expected = FixturePoints();
  ASSERT_EQ(features.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(features[k].name, expected[k].name);
    EXPECT_EQ(features[k].extra_text,
              GetParam().xml ? expected[k].xml_extra_text : expected[k].extra_text);
    ASSERT_TRUE(features[k].place.has_value());
    const Place stored = Stored(expected[k].longitude_seconds, expected[k].latitude_seconds);
    EXPECT_NEAR(features[k].place->longitude, stored.longitude, 0.6e-6);
    EXPECT_NEAR(features[k].place->latitude, stored.latitude, 0.6e-6);
    EXPECT_EQ(features[k].method, RecordedMethod("none", GetParam())) << "nothing moved them";
  }
}

TEST_P(MapFormats, TokyoDatumOriginLandsOnItsPublishedWgs84Position) {
  // The default datum is Tokyo.
  const ProcessResult dumped = RunConverter(
      {"--dump", "--format", GetParam().format, "-o", Output().filename(), "points.mem"},
      work_.Path());
  ASSERT_EQ(dumped.exit_status, 0) << dumped.err;

  const std::vector<Feature> features = OgrFeatures(Output(), GetParam());
  ASSERT_EQ(features.size(), 3u);
  for (const Feature& feature : features) {
    EXPECT_EQ(feature.method, RecordedMethod("TKY2JGD grid", GetParam())) << "all on land";
  }
  ASSERT_TRUE(features[0].place.has_value());
  const Place published{kOriginWgs84Longitude, kOriginWgs84Latitude};
  EXPECT_LT(MetresBetween(*features[0].place, published), 5.0)
      << features[0].place->longitude << ' ' << features[0].place->latitude;
  // Read as WGS 84, the same words would be some 450 m off.
  const Place unmoved = Stored(kOriginTokyoLongitude, kOriginTokyoLatitude);
  EXPECT_GT(MetresBetween(unmoved, published), 400.0);
}

TEST_P(MapFormats, FileWithoutPointsIsAnEmptyDocument) {
  const ProcessResult dumped = RunConverter(
      {"--dump", "--format", GetParam().format, "-o", Output().filename(), "empty.mem"},
      work_.Path());
  ASSERT_EQ(dumped.exit_status, 0) << dumped.err;
  EXPECT_TRUE(OgrFeatures(Output(), GetParam()).empty());
}

INSTANTIATE_TEST_SUITE_P(Ogrinfo, MapFormats, testing::ValuesIn(kMapFormats),
                         [](const auto& info) { return info.param.format; });

TEST(MapFormatsGpx, GpsbabelReadsTheWaypointsWithoutErrors) {
  TempFolder work;
  FixtureImage().WriteTo(work / "points.mem");
  const ProcessResult dumped = RunConverter(
      {"--dump", "--format", "gpx", "-i", "7", "-s", "ベル音", "points.mem"}, work.Path());
  ASSERT_EQ(dumped.exit_status, 0) << dumped.err;
  WriteAllBytes(work / "points.gpx", dumped.out);
  EXPECT_NE(dumped.out.find("<sym>icon 7, ベル音</sym>"), std::string::npos) << dumped.out;

  const ProcessResult converted =
      RunTool({"gpsbabel", "-i", "gpx", "-f", "points.gpx", "-o", "unicsv", "-F", "points.csv"},
              work.Path());
  ASSERT_NE(converted.exit_status, -1)
      << "gpsbabel is not installed (scripts/install-deps.sh installs it)";
  EXPECT_EQ(converted.exit_status, 0) << converted.err;
  EXPECT_EQ(converted.err, "");
  const std::vector<unsigned char> bytes = ReadAllBytes(work / "points.csv");
  const std::string table(bytes.begin(), bytes.end());
  std::istringstream lines(table);
  std::vector<std::string> rows;
  for (std::string line; std::getline(lines, line);) rows.push_back(line);
  ASSERT_EQ(rows.size(), 4u) << table;  // a header and three waypoints
  EXPECT_NE(rows[1].find("\"ﾃｽﾄ表①㈱\""), std::string::npos) << rows[1];
  EXPECT_NE(rows[2].find("\"a<b>&\"\"c'\""), std::string::npos) << rows[2];
  EXPECT_NE(rows[3].find("\"大阪ｿｰｽ\""), std::string::npos) << rows[3];
}

}  // namespace
}  // namespace quorvane::test_support
