// The readers of map documents on their own: which parts of a document become points, what each
// point takes from it, and what is passed over with a notice.
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

#include "formats/csv/csv_dump_writer.h"
#include "formats/csv/csv_reader.h"
#include "formats/csv/csv_rows.h"
#include "formats/geojson/geojson_reader.h"
#include "formats/gpx/gpx_dump_writer.h"
#include "formats/gpx/gpx_reader.h"
#include "formats/kml/kml_dump_writer.h"
#include "formats/kml/kml_reader.h"
#include "formats/kmz/kmz_reader.h"
#include "import/document_formats.h"
#include "support/cp932_literal.h"
#include "support/english_words.h"
#include "support/notice_summary.h"
#include "support/zip_builder.h"

namespace quorvane {
namespace {

using test_support::Sjis;

// Wine's XmlLite takes bytes that are no UTF-8 as U+FFFD and leaves an undeclared entity as the
// text it is; Expat and Windows' own XmlLite refuse both.
bool UnderLenientWine() {
#ifdef _WIN32
  return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
#else
  return false;
#endif
}

TEST(GeoJsonReader, TakesPointsAndEachPositionOfAMultiPointAndPassesOverTheRest) {
  const ImportResult result = ReadGeoJson(R"({"type": "FeatureCollection", "features": [
    {"type": "Feature", "geometry": {"type": "Point", "coordinates": [139.5, 35.25, 40]},
     "properties": {"name": "a", "description": "memo", "tel": "03-1234-5678", "icon": 5,
                    "sound": "ベル音", "longitude_dms": "139.45.30.500",
                    "latitude_dms": " 35.40.05.988"}},
    {"type": "Feature", "geometry": {"type": "Polygon", "coordinates": []}, "properties": {}},
    {"type": "Feature", "geometry": {"type": "MultiPoint", "coordinates": [[135, 34], [136, 35]]},
     "properties": {"name": "m", "extra_text": "x", "description": "y", "digits": 123}},
    {"type": "Feature", "geometry": null, "properties": {"name": "nowhere"}},
    {"type": "Feature", "geometry": {"type": "Point", "coordinates": [139, 35]},
     "properties": {"longitude_dms": "139.45.30", "latitude_dms": " 35.40.05.988"}}]})");
  ASSERT_EQ(result.failure, ImportFailure::None) << Why(result);
  ASSERT_EQ(result.points.size(), 4u);
  const ImportedPoint& first = result.points[0];
  EXPECT_EQ(first.where, 1);
  EXPECT_EQ(first.name, "a");
  EXPECT_EQ(first.extra_text, "memo");
  EXPECT_EQ(first.digits, "03-1234-5678");
  EXPECT_EQ(first.icon, "5");
  EXPECT_EQ(first.sound, "ベル音");
  EXPECT_EQ(first.longitude_dms, "139.45.30.500");
  EXPECT_DOUBLE_EQ(first.position.longitude, 139.5);
  EXPECT_DOUBLE_EQ(first.position.latitude, 35.25);
  for (const int k : {1, 2}) {
    EXPECT_EQ(result.points[k].where, 3);
    EXPECT_EQ(result.points[k].extra_text, "x") << "extra_text before description";
    EXPECT_EQ(result.points[k].digits, "123");
  }
  EXPECT_DOUBLE_EQ(result.points[2].position.longitude, 136.0);
  EXPECT_FALSE(result.points[3].longitude_dms) << "a DMS text of the wrong shape is not used";
  ASSERT_EQ(result.notices.size(), 2u);
  EXPECT_EQ(Summary(result.notices[0]), "feature 2: NotAPoint Polygon");
  EXPECT_FALSE(result.notices[0].point_skipped);
  EXPECT_EQ(Summary(result.notices[1]), "feature 4 \"nowhere\": NoGeometry");
  EXPECT_TRUE(result.notices[1].point_skipped);
}

// The reader holds one feature at a time; these are the shapes where the order of members or
// what is passed over could change what it finds.
TEST(GeoJsonReader, FindsTheSameWhateverTheOrderOfMembers) {
  const struct {
    const char* what;
    std::string_view text;
    std::vector<std::string> names;
    std::vector<std::string> notices;
  } cases[] = {
      {"the collection's type after its features",
       R"({"features": [{"properties": {"name": "a"}, "type": "Feature",
           "geometry": {"coordinates": [139, 35], "type": "Point"}}],
           "bbox": [1, 2, 3, 4], "type": "FeatureCollection"})",
       {"a"},
       {}},
      {"a document that is one Feature",
       R"({"type": "Feature", "id": {"x": [1]}, "geometry": {"type": "Point",
           "coordinates": [139, 35]}, "properties": {"name": "one", "tags": {"a": [1, {}]}}})",
       {"one"},
       {}},
      {"a geometry's type after coordinates that are no point's",
       R"({"type": "FeatureCollection", "features": [
           {"type": "Feature", "properties": {"name": "line"},
            "geometry": {"coordinates": [[139, 35], [140, 36]], "type": "LineString"}},
           {"type": "Feature", "properties": {"name": "polygon"},
            "geometry": {"type": "Polygon", "coordinates": [[[139, 35], [140, 36], [139, 35]]]}},
           {"type": "Feature", "properties": {"name": "p"},
            "geometry": {"type": "Point", "coordinates": [139, 35]}}]})",
       {"p"},
       {"feature 1 \"line\": NotAPoint LineString", "feature 2 \"polygon\": NotAPoint Polygon"}},
      {"a MultiPoint with a position nested too deep",
       R"({"type": "FeatureCollection", "features": [{"type": "Feature",
           "geometry": {"coordinates": [[[139, 35]], [135, 34], [136, [35]]],
                        "type": "MultiPoint"}, "properties": {"name": "m"}}]})",
       {"m"},
       {"feature 1 \"m\": PartNoPosition MultiPoint",
        "feature 1 \"m\": PartNoPosition MultiPoint"}},
      {"features that are no objects",
       R"({"type": "FeatureCollection", "features": [[{"type": "Feature"}], 7, null,
           {"type": "Feature", "geometry": {"type": "Point", "coordinates": [139, 35]}}]})",
       {""},
       {"feature 1: NoGeometry", "feature 2: NoGeometry", "feature 3: NoGeometry"}},
      {"features named twice: the last counts",
       R"({"type": "FeatureCollection", "features": [{"type": "Feature", "properties":
           {"name": "first"}, "geometry": {"type": "Point", "coordinates": [139, 35]}}],
           "features": []})",
       {},
       {}},
  };
  for (const auto& each : cases) {
    const ImportResult result = ReadGeoJson(each.text);
    ASSERT_EQ(result.failure, ImportFailure::None) << each.what << ": " << Why(result);
    std::vector<std::string> names, notices;
    for (const ImportedPoint& point : result.points) names.push_back(point.name);
    for (const Diagnostic& notice : result.notices) notices.push_back(Summary(notice));
    EXPECT_EQ(names, each.names) << each.what;
    EXPECT_EQ(notices, each.notices) << each.what;
  }
}

TEST(GeoJsonReader, RefusesWhatIsNoGeoJson) {
  const struct {
    std::string_view text;
    ImportFailure failure;
    std::string failure_text;
  } cases[] = {
      {R"({"type": "FeatureCollection", "features": [{"type": "Feature")",
       ImportFailure::Unreadable, "no well-formed JSON"},
      {R"({"type": "FeatureCollection", "features": []} {})", ImportFailure::Unreadable,
       "no well-formed JSON"},
      {R"([{"type": "FeatureCollection", "features": []}])", ImportFailure::NotThisFormat,
       "no GeoJSON document (not a JSON object)"},
      {R"({"type": ["FeatureCollection"], "features": []})", ImportFailure::NotThisFormat,
       "no GeoJSON document (no FeatureCollection or Feature)"},
      {R"({"type": "FeatureCollection", "features": {"a": 1}})", ImportFailure::NotThisFormat,
       "no GeoJSON document (its FeatureCollection has no features)"},
      {R"({"type": "FeatureCollection"})", ImportFailure::NotThisFormat,
       "no GeoJSON document (its FeatureCollection has no features)"},
  };
  for (const auto& each : cases) {
    const ImportResult result = ReadGeoJson(each.text);
    EXPECT_EQ(result.failure, each.failure) << each.text;
    EXPECT_EQ(Why(result), each.failure_text) << each.text;
    EXPECT_TRUE(result.points.empty()) << each.text;
  }
}

struct CsvRowsCase {
  const char* what;
  std::string_view text;
  std::vector<std::vector<std::string>> rows;
  std::vector<int> lines;
};

TEST(CsvRows, SplitsRecordsAsRfc4180) {
  const CsvRowsCase cases[] = {
      {"CR LF, no line end at the last", "a,b\r\nc,d", {{"a", "b"}, {"c", "d"}}, {1, 2}},
      {"commas and doubled quotes inside quotes",
       "\"x,y\",\"say \"\"hi\"\"\"\n",
       {{"x,y", "say \"hi\""}},
       {1}},
      {"a line end inside quotes",
       "\"two\r\nlines\",z\r\nnext,1\r\n",
       {{"two\r\nlines", "z"}, {"next", "1"}},
       {1, 3}},
      {"empty fields, a separator at the end", "a,,\nb,", {{"a", "", ""}, {"b", ""}}, {1, 2}},
      {"stray quotes kept as they stand", "ab\"c,\"d\"e\n", {{"ab\"c", "de"}}, {1}},
      {"a lone CR ends a record", "a\rb\n", {{"a"}, {"b"}}, {1, 2}},
      {"a blank line is one empty field", "\n", {{""}}, {1}},
      {"nothing", "", {}, {}},
  };
  for (const CsvRowsCase& each : cases) {
    CsvRows rows(each.text);
    CsvRow row;
    std::vector<std::vector<std::string>> found;
    std::vector<int> lines;
    CsvRows::Step step;
    while ((step = rows.Next(row)) == CsvRows::Step::Row) {
      found.push_back(row.fields);
      lines.push_back(row.line);
    }
    EXPECT_EQ(step, CsvRows::Step::End) << each.what;
    EXPECT_EQ(found, each.rows) << each.what;
    EXPECT_EQ(lines, each.lines) << each.what;
  }

  CsvRows unclosed("a\n\"open,\nmore");
  CsvRow row;
  EXPECT_EQ(unclosed.Next(row), CsvRows::Step::Row);
  EXPECT_EQ(unclosed.Next(row), CsvRows::Step::Unclosed);
  EXPECT_EQ(row.line, 2) << "the line the quoted field opened on";
  EXPECT_EQ(unclosed.Next(row), CsvRows::Step::End);
}

struct CsvCase {
  const char* what;
  std::string_view text;
  std::vector<std::string> names;
  GeoPoint first;
  std::vector<std::string> notices;
};

TEST(CsvReader, FindsTheColumnsAndTakesEachRow) {
  const CsvCase cases[] = {
      {"BOM, CR LF, a quoted name",
       "\xEF\xBB\xBFname,lon,lat\r\n\"Tokyo, \"\"Tower\"\"\",139.745,35.658\r\n",
       {"Tokyo, \"Tower\""},
       {139.745, 35.658},
       {}},
      {"Japanese spellings, no line end at the last",
       "名称,経度,緯度\n東京タワー,139.745,35.658",
       {"東京タワー"},
       {139.745, 35.658},
       {}},
      {"名前 and blanks around the header",
       " 名前 , 緯度 ,経度\nA,35.5,139.5\n",
       {"A"},
       {139.5, 35.5},
       {}},
      {"spellings in any case",
       "NAME,Longitude,LATITUDE\nA,139.5,35.5\n",
       {"A"},
       {139.5, 35.5},
       {}},
      {"X and Y", "Name,X,Y\nA,+139.5, 35.5 \n", {"A"}, {139.5, 35.5}, {}},
      {"lng and Lat", "lat,lng,name\n35.5,139.5,A\n", {"A"}, {139.5, 35.5}, {}},
      {"long", "name,long,lat\nA,139.5,35.5\n", {"A"}, {139.5, 35.5}, {}},
      {"WKT points, other geometries passed over",
       "name,WKT\nA,POINT (139.745 35.658)\nB,\"LINESTRING (139 35, 140 36)\"\n"
       "C,point z(139.5 35.5 12)\nD,POINT EMPTY\nE,POINT (139.5)\n",
       {"A", "C"},
       {139.745, 35.658},
       {"line 3 \"B\": NotAPoint LINESTRING", "line 5 \"D\": NoPosition",
        "line 6 \"E\": WktNotAPosition POINT (139.5)"}},
      {"bad numbers name their lines",
       "name,lon,lat\nA,139.7,abc\n\"two\nlines\",1e999,35\n,,\nD,139.7,35.6\nE,139.7,\n",
       {"D"},
       {139.7, 35.6},
       {"line 2 \"A\": LatitudeNotNumber abc", "line 3 \"two\nlines\": LongitudeNotNumber 1e999",
        "line 7 \"E\": LatitudeNotNumber"}},
      {"blank lines and short rows",
       "\r\nname,lon,lat,icon\r\n\r\nA,139.5,35.5\r\n,\r\nB\r\n",
       {"A"},
       {139.5, 35.5},
       {"line 6 \"B\": NoPosition"}},
  };
  for (const CsvCase& each : cases) {
    const ImportResult result = ReadCsv(each.text);
    ASSERT_EQ(result.failure, ImportFailure::None) << each.what << ": " << Why(result);
    std::vector<std::string> names, notices;
    for (const ImportedPoint& point : result.points) names.push_back(point.name);
    for (const Diagnostic& notice : result.notices) notices.push_back(Summary(notice));
    EXPECT_EQ(names, each.names) << each.what;
    EXPECT_EQ(notices, each.notices) << each.what;
    if (result.points.empty()) continue;
    EXPECT_DOUBLE_EQ(result.points[0].position.longitude, each.first.longitude) << each.what;
    EXPECT_DOUBLE_EQ(result.points[0].position.latitude, each.first.latitude) << each.what;
    EXPECT_EQ(result.points[0].kind, "line") << each.what;
  }
}

TEST(CsvReader, TakesTheOptionalColumns) {
  const ImportResult result = ReadCsv(
      "name,description,tel,icon,sound,extra_text,lon,lat\n"
      "A,memo,03-1234-5678, 7 ,ベル音,,139.5,35.5\n"
      "B,memo,,,,first,139.5,35.5\n");
  ASSERT_EQ(result.points.size(), 2u) << Why(result);
  const ImportedPoint& a = result.points[0];
  EXPECT_EQ(a.where, 2);
  EXPECT_EQ(a.extra_text, "memo") << "description when extra_text is empty";
  EXPECT_EQ(a.digits, "03-1234-5678");
  EXPECT_EQ(a.icon, "7");
  EXPECT_EQ(a.sound, "ベル音");
  EXPECT_EQ(result.points[1].extra_text, "first");
  EXPECT_FALSE(result.points[1].icon) << "an empty cell gives nothing, so the chosen icon applies";
  EXPECT_FALSE(result.points[1].sound);
  EXPECT_FALSE(a.longitude_dms);
}

TEST(CsvReader, RefusesATableWithoutItsColumnsNamingWhatItHas) {
  const struct {
    std::string_view text;
    ImportFailure failure;
    std::string failure_text;
  } cases[] = {
      {"lon,lat\n139,35\n", ImportFailure::NotThisFormat,
       "no name column; the header row has: \"lon\", \"lat\""},
      {"", ImportFailure::NotThisFormat, "no header row"},
      {"\xEF\xBB\xBF\r\n\r\n", ImportFailure::NotThisFormat, "no header row"},
      {"name,x\nA,139\n", ImportFailure::NotThisFormat,
       "no longitude and latitude columns and no WKT column; the header row has: \"name\", \"x\""},
      {"name,lon,lat\n\"A,139,35\nB,139,35\n", ImportFailure::Unreadable,
       "line 2: a quoted field is never closed"},
      // A lead byte of CP932 before a blank: no UTF-8, and no CP932 either.
      {"name,lon,lat\n\x93 ,139,35\n", ImportFailure::Unreadable,
       "line 2 is no UTF-8 text, and the table is no CP932 (Shift_JIS) or UTF-16 text either; "
       "save the table as \"CSV UTF-8\""},
      {"\xEF\xBB\xBFname,lon,lat\n\x93\x8C\x8B\x9E,139,35\n", ImportFailure::Unreadable,
       "line 2 is no UTF-8 text after its byte order mark; save the table as \"CSV UTF-8\""},
      {"\xFF\xFEn\0a\0m\0e\0\0\xDC", ImportFailure::Unreadable,
       "no UTF-16LE text after its byte order mark"},
      {std::string_view("\xFE\xFF\0n\0a\0m\0e\xD8\x3D", 12), ImportFailure::Unreadable,
       "no UTF-16BE text after its byte order mark"},
      // The line is that of the first byte that is no UTF-8, wherever the CP932 breaks.
      {"name,lon,lat\n\xC3\xA9,139,35\n\x93\x8C,139,35\n\x93\n,139,35\n", ImportFailure::Unreadable,
       "line 3 is no UTF-8 text, and the table is no CP932 (Shift_JIS) or UTF-16 text either; "
       "save the table as \"CSV UTF-8\""},
      {"name,lon,lat\n\x93\x8C,139,35\n\x93", ImportFailure::Unreadable,
       "line 2 is no UTF-8 text, and the table is no CP932 (Shift_JIS) or UTF-16 text either; "
       "save the table as \"CSV UTF-8\""},
  };
  for (const auto& each : cases) {
    const ImportResult result = ReadCsv(each.text);
    EXPECT_EQ(result.failure, each.failure) << each.text;
    EXPECT_EQ(Why(result), each.failure_text);
    EXPECT_TRUE(result.points.empty());
  }
}

TEST(CsvReader, ReadsQuorvanesOwnDumpBack) {
  std::vector<DumpedPoint> dumped(3);
  dumped[0] = {1,
               "Tokyo, \"Tower\"",
               " memo ",
               "0312345678",
               "139.44.49.012",
               " 35.39.18.996",
               GeoPosition{139.745, 35.6586, DatumMethod::Grid}};
  dumped[1] = {2,
               "二行\r\n目",
               "",
               "",
               "135.30.00.000",
               " 34.40.00.500",
               GeoPosition{135.497, 34.669, std::nullopt}};
  dumped[2] = {3, "nowhere", "x", "", "999.99.99.999", " 99.99.99.999", std::nullopt};
  std::ostringstream stream;
  CsvDumpWriter writer(stream);
  writer.Begin();
  writer.Points("a.mem", dumped);
  writer.End();

  const ImportResult result = ReadCsv(stream.str());
  ASSERT_EQ(result.failure, ImportFailure::None) << Why(result);
  ASSERT_EQ(result.points.size(), dumped.size()) << "a stored pair off the earth still reads back";
  for (std::size_t k = 0; k < dumped.size(); ++k) {
    const ImportedPoint& point = result.points[k];
    EXPECT_EQ(point.name, dumped[k].name);
    EXPECT_EQ(point.extra_text, dumped[k].extra_text);
    EXPECT_EQ(point.digits, dumped[k].digits);
    EXPECT_EQ(point.longitude_dms, dumped[k].longitude_dms);
    EXPECT_EQ(point.latitude_dms, dumped[k].latitude_dms);
    if (dumped[k].position) {
      EXPECT_NEAR(point.position.longitude, dumped[k].position->longitude, 1e-9);
      EXPECT_NEAR(point.position.latitude, dumped[k].position->latitude, 1e-9);
    }
  }
  EXPECT_EQ(result.points[2].where, 5) << "the line after the two of the second point's name";
  EXPECT_TRUE(result.notices.empty());
}

TEST(GpxReader, TakesRoutePointsOnlyWithoutWaypoints) {
  const ImportResult routes = ReadGpx(R"(<?xml version="1.0"?>
<gpx:gpx xmlns:gpx="http://www.topografix.com/GPX/1/1" creator="phone">
  <gpx:rte><gpx:rtept lat="34.5" lon="135.5"><gpx:name> r1 </gpx:name>
    <gpx:cmt>note</gpx:cmt><gpx:sym>Flag</gpx:sym></gpx:rtept></gpx:rte>
</gpx:gpx>)");
  ASSERT_EQ(routes.failure, ImportFailure::None) << Why(routes);
  ASSERT_EQ(routes.points.size(), 1u);
  EXPECT_EQ(routes.points[0].name, "r1");
  EXPECT_EQ(routes.points[0].extra_text, "note") << "cmt when there is no desc";
  EXPECT_FALSE(routes.points[0].icon) << "a symbol's name is no icon";
  ASSERT_EQ(routes.notices.size(), 1u);
  EXPECT_EQ(Summary(routes.notices[0]), "RoutePointsTaken");

  const ImportResult both = ReadGpx(R"(<gpx creator="quorvane-convert">
    <wpt lat="35" lon="139"><name>A &amp; B &#x3042;</name><cmt>0312345678</cmt>
      <desc><![CDATA[<memo>]]></desc><sym>12</sym></wpt>
    <rte><rtept lat="34" lon="135"/></rte></gpx>)");
  ASSERT_EQ(both.points.size(), 1u);
  EXPECT_EQ(both.points[0].name, "A & B あ");
  EXPECT_EQ(both.points[0].digits, "0312345678") << "Quorvane's own GPX keeps the digits in cmt";
  EXPECT_EQ(both.points[0].extra_text, "<memo>");
  EXPECT_EQ(both.points[0].icon, "12");
  EXPECT_TRUE(both.notices.empty());
}

TEST(GpxReader, RefusesWhatIsNoGpxOrDeclaresEntities) {
  EXPECT_EQ(ReadGpx("<kml/>").failure, ImportFailure::NotThisFormat);
  EXPECT_EQ(ReadGpx("").failure, ImportFailure::NotThisFormat) << "no gpx element";
  EXPECT_EQ(ReadGpx("<gpx><wpt lat=\"35\" lon=\"139\"></gpx>").failure, ImportFailure::Unreadable);
  const ImportResult external = ReadGpx(
      "<!DOCTYPE gpx [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><gpx><wpt lat=\"35\" "
      "lon=\"139\"><name>&x;</name></wpt></gpx>");
  EXPECT_EQ(external.failure, ImportFailure::Unreadable);
  EXPECT_TRUE(external.points.empty());
}

TEST(GpxReader, TakesWaypointsWhereverTheyStandAndNeverTrackPoints) {
  // Streamed in document order: route points and a track before the first waypoint are still
  // not taken once a waypoint follows.
  const ImportResult result = ReadGpx(
      "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
      "<gpx creator=\"phone\" xmlns=\"http://www.topografix.com/GPX/1/1\">\r\n"
      "<rte><rtept lat=\"34\" lon=\"135\"><name>r</name></rtept></rte>\r\n"
      "<trk><trkseg><trkpt lat=\"35\" lon=\"139\"><ele>4.5</ele><time>2026-12-13T00:00:00Z</time>"
      "</trkpt><trkpt lat=\"35.1\" lon=\"139.1\"/></trkseg></trk>\r\n"
      "<wpt lat=\"35.5\" lon=\"139.5\"><name>a\r\n</name><link href=\"x\"><text>no</text></link>"
      "<desc>d</desc></wpt>\r\n"
      "<trk><trkseg/></trk><wpt lat=\"36\" lon=\"140\"/>\r\n</gpx>\r\n");
  ASSERT_EQ(result.failure, ImportFailure::None) << Why(result);
  ASSERT_EQ(result.points.size(), 2u);
  EXPECT_EQ(result.points[0].name, "a");
  EXPECT_EQ(result.points[0].extra_text, "d");
  EXPECT_EQ(result.points[0].kind, "waypoint");
  EXPECT_DOUBLE_EQ(result.points[1].position.longitude, 140.0);
  EXPECT_EQ(result.points[1].where, 2);
  ASSERT_EQ(result.notices.size(), 1u);
  EXPECT_EQ(Summary(result.notices[0]), "TracksPassedOver 2");
}

// A taker gets the points that the reader would give, in their order, and the result holds none
// of them; route points only once the GPX has shown no waypoint, and of a GeoJSON member named
// twice only the last's.
TEST(Readers, GiveThePointsToATakerAsTheyAreRead) {
  struct Case {
    std::string_view what;
    ImportResult (*read)(std::string_view, PointTaker);
    std::string_view text;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"GPX",
       ReadGpx,
       R"(<gpx><rte><rtept lat="34" lon="135"><name>r</name></rtept></rte>)"
       R"(<wpt lat="35" lon="139"><name>a</name></wpt><wpt lat="36" lon="140"><name>b</name></wpt>)"
       R"(</gpx>)",
       {"a", "b"}},
      {"GPX of route points",
       ReadGpx,
       R"(<gpx><rte><rtept lat="34" lon="135"><name>r1</name></rtept>)"
       R"(<rtept lat="34" lon="135"><name>r2</name></rtept></rte></gpx>)",
       {"r1", "r2"}},
      {"KML",
       ReadKml,
       "<kml><Placemark><name>a</name><MultiGeometry><Point><coordinates>139,35</coordinates>"
       "</Point><Point><coordinates>140,36</coordinates></Point></MultiGeometry></Placemark>"
       "</kml>",
       {"a", "a"}},
      {"CSV", ReadCsv, "name,lon,lat\nb,139,35\na,140,36\n", {"b", "a"}},
      {"GeoJSON",
       ReadGeoJson,
       R"({"type": "FeatureCollection", "features": [{"type": "Feature", "properties":
           {"name": "first"}, "geometry": {"type": "Point", "coordinates": [139, 35]}}],
           "features": [{"type": "Feature", "properties": {"name": "last"},
           "geometry": {"type": "Point", "coordinates": [139, 35]}}]})",
       {"last"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    std::vector<std::string> taken;
    const ImportResult result =
        test.read(test.text, [&taken](ImportedPoint&& point) { taken.push_back(point.name); });
    ASSERT_EQ(result.failure, ImportFailure::None) << Why(result);
    EXPECT_EQ(taken, test.names);
    EXPECT_TRUE(result.points.empty());
  }
}

// A waypoint without a position is skipped, and a coordinate that is there but no number is
// named as given.
TEST(GpxReader, NamesTheCoordinateThatIsNoNumber) {
  const ImportResult result = ReadGpx(
      "<gpx><wpt lat=\"north\" lon=\"139\"><name>a</name></wpt>"
      "<wpt lat=\"35\" lon=\"200\"/><wpt lon=\"139\"/><wpt lat=\"35\" lon=\"139\"/></gpx>");
  ASSERT_EQ(result.failure, ImportFailure::None) << Why(result);
  EXPECT_EQ(result.points.size(), 1u);
  std::vector<std::string> notices;
  for (const Diagnostic& notice : result.notices) notices.push_back(Summary(notice));
  EXPECT_EQ(notices, (std::vector<std::string>{"waypoint 1 \"a\": LatitudeNotNumber north",
                                               "waypoint 2: LongitudeNotNumber 200",
                                               "waypoint 3: NoPosition"}));
}

// The bytes of UTF-16 text, a byte order mark written in it as U+FEFF.
std::string Utf16Bytes(std::u16string_view text, bool big_endian = false) {
  std::string bytes;
  for (const char16_t unit : text) {
    const auto high = static_cast<char>(unit >> 8);
    const auto low = static_cast<char>(unit & 0xFF);
    bytes += big_endian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

TEST(GpxReader, ReadsUtf16) {
  const std::u16string text =
      u"\uFEFF<?xml version=\"1.0\" encoding=\"UTF-16\"?><gpx><wpt lat=\"35\" lon=\"139\">"
      u"<name>東京</name></wpt></gpx>";
  const ImportResult result = ReadGpx(Utf16Bytes(text));
  ASSERT_EQ(result.failure, ImportFailure::None) << Why(result);
  ASSERT_EQ(result.points.size(), 1u);
  EXPECT_EQ(result.points[0].name, "東京");
}

// An encoding that the document declares, beyond UTF-8 and UTF-16: Shift_JIS with a
// double-byte character whose second byte is a backslash (表), and windows-1252's euro sign.
TEST(GpxReader, ReadsTheEncodingItDeclares) {
  if (UnderLenientWine()) GTEST_SKIP() << "Wine's XmlLite is not relied on for other encodings";
  struct Case {
    std::string_view encoding, name, expected;
  };
  const Case cases[] = {
      {"Shift_JIS", "\x93\x8C\x8B\x9E\x95\x5C", "東京表"},
      {"windows-1252", "\x80 5", "€ 5"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.encoding);
    const ImportResult result =
        ReadGpx("<?xml version=\"1.0\" encoding=\"" + std::string(test.encoding) +
                "\"?><gpx><wpt lat=\"35\" lon=\"139\"><name>" + std::string(test.name) +
                "</name></wpt></gpx>");
    ASSERT_EQ(result.failure, ImportFailure::None) << Why(result);
    ASSERT_EQ(result.points.size(), 1u);
    EXPECT_EQ(result.points[0].name, test.expected);
  }
}

// A document far larger than what a parser takes in at once: every waypoint, in order, with
// names and attributes that cross wherever the document happens to be cut.
TEST(GpxReader, ReadsALargeDocumentWhole) {
  std::string document = "<gpx>";
  constexpr int kCount = 20000;
  for (int k = 1; k <= kCount; ++k) {
    document += "<wpt lat=\"35." + std::to_string(k) + "\" lon=\"139\"><name>point &amp; " +
                std::to_string(k) + "</name></wpt>\n";
  }
  document += "</gpx>";
  const ImportResult result = ReadGpx(document);
  ASSERT_EQ(result.failure, ImportFailure::None) << Why(result);
  ASSERT_EQ(result.points.size(), static_cast<std::size_t>(kCount));
  for (int k = 1; k <= kCount; ++k) {
    ASSERT_EQ(result.points[k - 1].name, "point & " + std::to_string(k));
    ASSERT_EQ(result.points[k - 1].position.latitude, std::stod("35." + std::to_string(k)));
  }
  document.insert(document.size() / 2, "<");
  EXPECT_EQ(ReadGpx(document).failure, ImportFailure::Unreadable);
}

// What a reader of KML takes from a placemark, and what it tells about the rest.
struct ExpectedPoint {
  std::string name, extra_text, digits;
  double longitude = 0.0, latitude = 0.0;
};

struct KmlCase {
  std::string_view what;
  std::string document;
  std::vector<ExpectedPoint> points;
  std::vector<std::string> notices;
};

// A document read from a file comes a piece at a time: read a byte at a time, each document ends
// as it does read whole, wherever a character, a name, a token or a record is cut between two
// pieces: a CP932 lead byte from its second, a UTF-16 unit in two, a surrogate pair between its
// units.
TEST(Readers, ReadAPieceAtATimeAsTheyReadTheWhole) {
  const std::string utf16 =
      Utf16Bytes(u"\uFEFF<gpx><wpt lat=\"35\" lon=\"139\"><name>東京</name></wpt></gpx>");
  const std::string utf16_table = Utf16Bytes(u"\uFEFFname,lat,lon\r\n𠮷野家,35,139\r\n😀,36,140");
  const auto gpx = ReadOnce<ReadGpxFrom>;
  const auto kml = ReadOnce<ReadKmlFrom>;
  const std::string kmz_document =
      "<kml><Placemark><name>浅草寺</name><Point><coordinates>139.79,35.71</coordinates></Point>"
      "</Placemark><Placemark><LineString/></Placemark></kml>";
  const std::string kmz = test_support::ZipBytes(std::vector<test_support::ZipMember>{
      {.name = "images/a.png", .bytes = "png"}, {.name = "doc.kml", .bytes = kmz_document}});
  struct Case {
    std::string_view what;
    ImportResult (*read)(std::string_view, PointTaker);
    ImportResult (*read_from)(const DocumentSource&, PointTaker);
    std::string text;
  };
  const Case cases[] = {
      {"GPX", ReadGpx, gpx,
       "<?xml version=\"1.0\"?>\n<gpx><wpt lat=\"35.1\" lon=\"139.2\"><name>東京タワー 😀</name>"
       "<desc>a &amp; b</desc></wpt><trk/></gpx>\n"},
      {"UTF-16 GPX", ReadGpx, gpx, utf16},
      {"KML", ReadKml, kml,
       "<kml><Document><Placemark><name>浅草寺</name><Point><coordinates>139.79,35.71"
       "</coordinates></Point></Placemark><Placemark><LineString/></Placemark></Document></kml>"},
      {"nothing", ReadGpx, gpx, ""},
      {"blanks", ReadKml, kml, " \r\n\t "},
      {"cut short", ReadGpx, gpx, "<gpx>\n<wpt lat=\"35\" lon=\"139\"><na"},
      {"another format", ReadKml, kml, "<gpx/>"},
      {"a DOCTYPE", ReadGpx, gpx, "<!DOCTYPE gpx [<!ENTITY a \"b\">]><gpx/>"},
      {"CSV", ReadCsv, ReadCsvFrom,
       "\xEF\xBB\xBF\r\nname,lat,lon,desc\r\n東京駅,35.68,139.76,\"丸の内\r\n\"\"北口\"\"\"\r\n"
       "\r\nb,35.1,139.1,\r\nc,x,139.1,\r\nd,35.2,139.2,"},
      {"TSV", ReadCsv, ReadCsvFrom, "名称\t緯度\t経度\nа\t35\t139\r"},
      {"CP932 CSV", ReadCsv, ReadCsvFrom, "name,lat,lon\n\x93\x8C\x8B\x9E,35,139\n"},
      {"UTF-16 CSV", ReadCsv, ReadCsvFrom, std::string("\xFF\xFEn\0,\0", 6)},
      {"a quote left open", ReadCsv, ReadCsvFrom, "name,lat,lon\na,35,139\n\"b,35,139\n"},
      {"no header", ReadCsv, ReadCsvFrom, "\r\n \n"},
      {"CP932 TSV", ReadCsv, ReadCsvFrom,
       Sjis("名称\t緯度\t経度\r\n表参道ソフト\t35.66\t139.71\r\nｿﾌﾄ\t35\t139\r\n")},
      {"CP932 broken further on: the line of its first byte that is no UTF-8", ReadCsv, ReadCsvFrom,
       "name,lat,lon\n\xC3\xA9,35,139\n\x93\x8C,35,139\n\x93\n,35,139\n"},
      {"CP932 broken after a header without names", ReadCsv, ReadCsvFrom,
       "lat,lon\n\x93\x8C,35,139\n\x81\x7F\n"},
      {"a lone CP932 lead byte at the end", ReadCsv, ReadCsvFrom,
       Sjis("name,lat,lon\n東京,35,139\n") + "\x93"},
      {"CP932 after a UTF-8 byte order mark", ReadCsv, ReadCsvFrom,
       "\xEF\xBB\xBFname,lat,lon\n\x93\x8C,35,139\n"},
      {"UTF-16LE with surrogate pairs", ReadCsv, ReadCsvFrom, utf16_table},
      {"UTF-16BE TSV", ReadCsv, ReadCsvFrom,
       Utf16Bytes(u"\uFEFF名前\t経度\t緯度\r\n𠮷野家\t139.70\t35.69\r\n", true)},
      {"UTF-16 whose text starts with a second mark", ReadCsv, ReadCsvFrom,
       Utf16Bytes(u"\uFEFF\uFEFFname,lat,lon\r\na,35,139\r\n")},
      {"UTF-16 cut in a unit", ReadCsv, ReadCsvFrom, utf16_table + "\n"},
      {"UTF-16 ending in half a surrogate pair", ReadCsv, ReadCsvFrom,
       utf16_table + Utf16Bytes(u"\xD83D")},
      {"UTF-16 broken after a header without names", ReadCsv, ReadCsvFrom,
       Utf16Bytes(u"\uFEFFlat,lon\r\n35,139\r\n\xDE00,35,139\r\n", true)},
      {"GeoJSON, its type last", ReadGeoJson, ReadGeoJsonFrom,
       "\xEF\xBB\xBF {\"features\": [{\"type\": \"Feature\", \"properties\": {\"name\": "
       "\"浅草寺\"}, "
       "\"geometry\": {\"type\": \"MultiPoint\", \"coordinates\": [[139.79, 35.71], [1]]}}, 5],"
       " \"type\": \"FeatureCollection\"}"},
      {"features named twice", ReadGeoJson, ReadGeoJsonFrom,
       R"({"type": "FeatureCollection", "features": [{"type": "Feature", "properties": {},
       "geometry": {"type": "Point", "coordinates": [1, 2]}}], "features": [{"type": "Feature",
       "properties": {"name": "b"}, "geometry": {"type": "Point", "coordinates": [3, 4]}}],
       "x": {"features": []}})"},
      {"a Feature", ReadGeoJson, ReadGeoJsonFrom,
       R"({"type": "Feature", "geometry": {"type": "Point", "coordinates": [139, 35]}})"},
      {"a dump", ReadGeoJson, ReadGeoJsonFrom,
       "\xEF\xBB\xBF\n [{\"file\": \"a.pmf\", \"points\": [{\"name\": \"東京\", "
       "\"longitude_deg\": 139.7, \"latitude_deg\": 35.6}, {\"name\": \"x\"}]}]"},
      {"a list of another shape", ReadGeoJson, ReadGeoJsonFrom, R"([{"points": []}])"},
      {"broken JSON", ReadGeoJson, ReadGeoJsonFrom,
       "{\"type\": \"FeatureCollection\",\n \"features\": [{\"type\": \"Feature\"}"},
      {"a mark cut short", ReadGeoJson, ReadGeoJsonFrom, "\xEF\xBB["},
      {"KMZ", ReadKmz, ReadKmzFrom, kmz},
      {"KMZ of a broken KML", ReadKmz, ReadKmzFrom,
       test_support::ZipBytes(std::vector<test_support::ZipMember>{
           {.name = "doc.kml", .bytes = "<kml>\n<Placemark>\n<name>a</nam>"}})},
      {"KMZ cut short", ReadKmz, ReadKmzFrom, kmz.substr(0, kmz.size() - 30)},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    const ImportResult whole = test.read(test.text, {});
    const ImportResult pieces = test.read_from(
        [&test]() -> ByteSource {
          return [rest = std::string_view(test.text)](std::span<char> buffer) mutable {
            if (rest.empty() || buffer.empty()) return std::size_t{0};
            buffer[0] = rest.front();
            rest.remove_prefix(1);
            return std::size_t{1};
          };
        },
        {});
    EXPECT_EQ(pieces.failure, whole.failure) << Why(whole);
    ASSERT_EQ(pieces.problem.has_value(), whole.problem.has_value());
    if (whole.problem) {
      EXPECT_EQ(pieces.problem->code, whole.problem->code);
      EXPECT_EQ(pieces.problem->line, whole.problem->line);
      EXPECT_EQ(pieces.problem->entry, whole.problem->entry);
    }
    EXPECT_EQ(pieces.notices, whole.notices);
    ASSERT_EQ(pieces.points.size(), whole.points.size());
    for (std::size_t k = 0; k < whole.points.size(); ++k) {
      EXPECT_EQ(pieces.points[k].where, whole.points[k].where);
      EXPECT_EQ(pieces.points[k].name, whole.points[k].name);
      EXPECT_EQ(pieces.points[k].extra_text, whole.points[k].extra_text);
      EXPECT_EQ(pieces.points[k].position.longitude, whole.points[k].position.longitude);
    }
  }
}

TEST(KmlReader, TakesPlacemarksWithAPointFromTheDocumentsOfOtherPrograms) {
  const KmlCase cases[] = {
      {"Google My Maps: a layer as a Folder, the description HTML in CDATA, a phone in "
       "ExtendedData",
       R"(<?xml version="1.0" encoding="UTF-8"?>
<kml xmlns="http://www.opengis.net/kml/2.2">
  <Document>
    <name>旅行</name>
    <Style id="icon-1899-0288D1-normal"><IconStyle><scale>1</scale></IconStyle></Style>
    <Folder>
      <name>レイヤ 1</name>
      <Placemark>
        <name>東京タワー</name>
        <description><![CDATA[展望台<br>9:00〜23:00<br><b>休み</b>: なし &amp; 年中無休]]></description>
        <styleUrl>#icon-1899-0288D1</styleUrl>
        <ExtendedData>
          <Data name="tel">
            <value>03-3433-5111</value>
          </Data>
        </ExtendedData>
        <Point>
          <coordinates>
            139.7454316,35.6585805,0
          </coordinates>
        </Point>
      </Placemark>
      <Placemark>
        <name>ルート</name>
        <LineString><tessellate>1</tessellate><coordinates>139,35,0 139.1,35.1,0</coordinates></LineString>
      </Placemark>
    </Folder>
  </Document>
</kml>
)",
       {{"東京タワー", "展望台 9:00〜23:00 休み: なし & 年中無休", "03-3433-5111", 139.7454316,
         35.6585805}},
       {"placemark 2 \"ルート\": NotAPoint LineString"}},
      {"GDAL's ogr2ogr: fields as SimpleData of a SchemaData, a Schema before the folder",
       R"(<?xml version="1.0" encoding="utf-8" ?>
<kml xmlns="http://www.opengis.net/kml/2.2">
<Document id="root_doc">
<Schema name="points" id="points">
	<SimpleField name="extra_text" type="string"></SimpleField>
	<SimpleField name="digits" type="string"></SimpleField>
</Schema>
<Folder><name>points</name>
  <Placemark>
	<name>大阪城</name>
	<ExtendedData><SchemaData schemaUrl="#points">
		<SimpleData name="extra_text">天守閣</SimpleData>
		<SimpleData name="digits">0669410546</SimpleData>
	</SchemaData></ExtendedData>
      <Point><coordinates>135.5258,34.6873</coordinates></Point>
  </Placemark>
  <Placemark>
	<ExtendedData><SchemaData schemaUrl="#points">
		<SimpleData name="Name">名前だけ</SimpleData>
		<SimpleData name="Description">&lt;p&gt;説明&lt;/p&gt;</SimpleData>
		<SimpleData name="Phone">06-1234-5678</SimpleData>
	</SchemaData></ExtendedData>
      <Point><coordinates>135.5, 34.6</coordinates></Point>
  </Placemark>
</Folder>
</Document></kml>
)",
       {{"大阪城", "天守閣", "0669410546", 135.5258, 34.6873},
        {"名前だけ", "説明", "06-1234-5678", 135.5, 34.6}},
       {}},
      {"a kml: prefix, folders in folders, KML's own phoneNumber, CR LF and a BOM",
       "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n"
       "<kml:kml xmlns:kml=\"http://www.opengis.net/kml/2.2\">\r\n"
       "<kml:Document><kml:Folder><kml:Folder><kml:Placemark>\r\n"
       "<kml:name> 奥 </kml:name><kml:phoneNumber>tel:+81-3-0000</kml:phoneNumber>\r\n"
       "<kml:Point><kml:coordinates>\r\n\t+139.5 , 35.25 , 12.5\r\n</kml:coordinates>"
       "</kml:Point>\r\n</kml:Placemark></kml:Folder></kml:Folder>\r\n"
       "<kml:Placemark><kml:name>top</kml:name><kml:Point><kml:coordinates>140,36"
       "</kml:coordinates></kml:Point></kml:Placemark></kml:Document></kml:kml>\r\n",
       {{"奥", "", "tel:+81-3-0000", 139.5, 35.25}, {"top", "", "", 140.0, 36.0}},
       {}},
      {"geometries that are no point, and points without a position",
       R"(<kml><Document>
  <Placemark><name>area</name><Polygon><outerBoundaryIs><LinearRing><coordinates>
    139,35 139.1,35 139.1,35.1 139,35</coordinates></LinearRing></outerBoundaryIs></Polygon></Placemark>
  <Placemark><name>lines</name><MultiGeometry><LineString><coordinates>139,35 140,36</coordinates>
    </LineString></MultiGeometry></Placemark>
  <Placemark><name>both</name><MultiGeometry><Point><coordinates>139,35</coordinates></Point>
    <LineString><coordinates>139,35 140,36</coordinates></LineString>
    <Point><coordinates>140,36</coordinates></Point></MultiGeometry></Placemark>
  <Placemark><name>bare</name></Placemark>
  <Placemark><name>empty</name><Point><coordinates/></Point></Placemark>
  <Placemark><name>words</name><Point><coordinates>east,north</coordinates></Point></Placemark>
  <Placemark><name>far</name><Point><coordinates>200,35</coordinates></Point></Placemark>
  <Placemark><name>two</name><Point><coordinates>139,35 140,36</coordinates></Point></Placemark>
  <Placemark><name>flat</name><Point><coordinates>139.25</coordinates></Point></Placemark>
  <GroundOverlay><name>photo</name></GroundOverlay>
</Document></kml>)",
       {{"both", "", "", 139.0, 35.0}, {"both", "", "", 140.0, 36.0}},
       {"placemark 1 \"area\": NotAPoint Polygon", "placemark 2 \"lines\": NotAPoint LineString",
        "placemark 3 \"both\": PartsNotPoints LineString", "placemark 4 \"bare\": NoGeometry",
        "placemark 5 \"empty\": NoPosition", "placemark 6 \"words\": NoPosition",
        "placemark 7 \"far\": NoPosition", "placemark 8 \"two\": NoPosition",
        "placemark 9 \"flat\": NoPosition"}},
  };
  for (const KmlCase& test : cases) {
    SCOPED_TRACE(test.what);
    const ImportResult result = ReadKml(test.document);
    ASSERT_EQ(result.failure, ImportFailure::None) << Why(result);
    ASSERT_EQ(result.points.size(), test.points.size());
    for (std::size_t k = 0; k < test.points.size(); ++k) {
      const ImportedPoint& point = result.points[k];
      const ExpectedPoint& expected = test.points[k];
      EXPECT_EQ(point.kind, "placemark");
      EXPECT_EQ(point.name, expected.name);
      EXPECT_EQ(point.extra_text, expected.extra_text);
      EXPECT_EQ(point.digits, expected.digits);
      EXPECT_DOUBLE_EQ(point.position.longitude, expected.longitude);
      EXPECT_DOUBLE_EQ(point.position.latitude, expected.latitude);
      EXPECT_FALSE(point.longitude_dms) << "only Quorvane's own dump carries DMS texts";
    }
    std::vector<std::string> notices;
    for (const Diagnostic& notice : result.notices) notices.push_back(Summary(notice));
    EXPECT_EQ(notices, test.notices);
  }
}

// A description is HTML; as a second text it is the text a browser shows, on one line.
TEST(KmlReader, TakesTheDescriptionAsPlainText) {
  struct Case {
    std::string_view description;  // as it stands in the document
    std::string_view text;
  };
  const Case cases[] = {
      {"<![CDATA[<div>営業時間<br/>10:00〜</div><p>定休日 &amp; 祝日</p>]]>",
       "営業時間 10:00〜 定休日 & 祝日"},
      {"<![CDATA[<b>東</b>京<script type=\"x\">alert('<p>')</script><STYLE>p{}</STYLE>]]>", "東京"},
      {"&lt;font color=&quot;red&quot;&gt;赤&lt;/font&gt;", "赤"},
      {"<![CDATA[A&nbsp;&nbsp;B &#x3042;&#12354; &bogus; &#xD800; x&y]]>",
       "A B ああ &bogus; &#xD800; x&y"},
      {"<![CDATA[<!-- memo -->\n  two\n\n  lines  ]]>", "two lines"},
      {"a &lt; b, 1&lt;2, x&lt;-y", "a < b, 1<2, x<-y"},
      {"<![CDATA[<a href=\"https://example.invalid/?a=1&b=2\">地図</a>]]>", "地図"},
      {"raw <b>HTML</b> elements", "raw HTML elements"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.description);
    const ImportResult result =
        ReadKml("<kml><Placemark><description>" + std::string(test.description) +
                "</description><Point><coordinates>139,35</coordinates></Point></Placemark></kml>");
    ASSERT_EQ(result.failure, ImportFailure::None) << Why(result);
    ASSERT_EQ(result.points.size(), 1u);
    EXPECT_EQ(result.points[0].extra_text, test.text);
  }
}

// Broken, hostile and foreign documents: each is refused as a whole, quickly, with its reason.
TEST(XmlReaders, RefuseWhatIsNotWellFormedDeclaresEntitiesOrIsAnotherFormat) {
  std::string laughs = "<!ENTITY a0 \"lol\">";
  for (int k = 1; k < 10; ++k) {
    laughs += "<!ENTITY a" + std::to_string(k) + " \"";
    for (int n = 0; n < 10; ++n) laughs += "&a" + std::to_string(k - 1) + ";";
    laughs += "\">";
  }
  std::string quadratic = "<!ENTITY big \"" + std::string(50000, 'x') + "\">";
  std::string references;
  for (int k = 0; k < 50000; ++k) references += "&big;";
  struct Case {
    std::string_view what;
    ImportResult (*read)(std::string_view, PointTaker);
    std::string text;
    ImportFailure failure;
    std::string reason;                      // the start of the failure text
    bool strict_only = false;                // a fault that only a strict parser finds
    XmlFault fault = XmlFault::Unspecified;  // what the parser found, where every parser agrees
  };
  const Case cases[] = {
      {"truncated GPX", ReadGpx, "<?xml version=\"1.0\"?>\n<gpx>\n<wpt lat=\"35\" lon=\"139\"><n",
       ImportFailure::Unreadable, "line 3: no well-formed XML (the document ends", false,
       XmlFault::EndsEarly},
      {"truncated KML", ReadKml, "<kml>\r\n<Document>\r\n<Placemark><name>a</name>",
       ImportFailure::Unreadable, "line 3: no well-formed XML (the document ends", false,
       XmlFault::EndsEarly},
      {"a comment cut short", ReadGpx, "<gpx><!-- x>", ImportFailure::Unreadable,
       "line 1: no well-formed XML"},
      {"CDATA cut short", ReadKml, "<kml><Placemark><name><![CDATA[ x>", ImportFailure::Unreadable,
       "line 1: no well-formed XML"},
      {"text cut short", ReadGpx, "<gpx>\n<wpt>&amp", ImportFailure::Unreadable,
       "line 2: no well-formed XML"},
      {"an attribute without quotes", ReadGpx,
       "<gpx>\n<wpt lat=35 lon=\"139\"/>\n<wpt lat=\"35\" lon=\"139\"/>\n</gpx>\n",
       ImportFailure::Unreadable, "line 2: no well-formed XML (characters that XML", false,
       XmlFault::InvalidToken},
      {"tags that do not match", ReadKml, "<kml><Placemark></Document></kml>",
       ImportFailure::Unreadable, "line 1: no well-formed XML (an end tag does not match", false,
       XmlFault::TagMismatch},
      {"a second root", ReadGpx, "<gpx/><gpx/>", ImportFailure::Unreadable,
       "line 1: no well-formed XML"},
      {"no UTF-8", ReadKml, "<kml><Placemark><name>\x93\x8C</name></Placemark></kml>",
       ImportFailure::Unreadable, "line 1: no well-formed XML", true},
      {"an undeclared entity", ReadGpx,
       "<gpx><wpt lat=\"35\" lon=\"139\"><name>&x;</name></wpt></gpx>", ImportFailure::Unreadable,
       "line 1: no well-formed XML", true},
      {"billion laughs in GPX", ReadGpx,
       "<?xml version=\"1.0\"?>\n<!DOCTYPE gpx [" + laughs +
           "]>\n<gpx><wpt lat=\"35\" lon=\"139\"><name>&a9;</name></wpt></gpx>",
       ImportFailure::Unreadable, "a DOCTYPE declaration is refused"},
      {"billion laughs in KML", ReadKml,
       "<!DOCTYPE kml [" + laughs + "]><kml><Placemark><name>&a9;&a9;</name></Placemark></kml>",
       ImportFailure::Unreadable, "a DOCTYPE declaration is refused"},
      {"quadratic blow-up", ReadKml,
       "<!DOCTYPE kml [" + quadratic + "]><kml><Placemark><name>" + references +
           "</name></Placemark></kml>",
       ImportFailure::Unreadable, "a DOCTYPE declaration is refused"},
      {"an external entity", ReadKml,
       "<!DOCTYPE kml [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><kml><Placemark><name>&x;"
       "</name><Point><coordinates>139,35</coordinates></Point></Placemark></kml>",
       ImportFailure::Unreadable, "a DOCTYPE declaration is refused"},
      {"an external DTD", ReadGpx, "<!DOCTYPE gpx SYSTEM \"http://example.invalid/gpx.dtd\"><gpx/>",
       ImportFailure::Unreadable, "a DOCTYPE declaration is refused"},
      {"a harmless DOCTYPE", ReadKml, "<!DOCTYPE kml><kml/>", ImportFailure::Unreadable,
       "a DOCTYPE declaration is refused"},
      {"KML given as GPX", ReadGpx, "<kml><Placemark/></kml>", ImportFailure::NotThisFormat,
       "no GPX document"},
      {"GPX given as KML", ReadKml, "<?xml version=\"1.0\"?><gpx/>", ImportFailure::NotThisFormat,
       "no KML document"},
      {"an empty GPX", ReadGpx, "", ImportFailure::NotThisFormat, "no GPX document"},
      {"a blank KML", ReadKml, " \r\n", ImportFailure::NotThisFormat, "no KML document"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    if (test.strict_only && UnderLenientWine()) continue;
    const ImportResult result = test.read(test.text, {});
    EXPECT_EQ(result.failure, test.failure);
    EXPECT_TRUE(Why(result).starts_with(test.reason)) << Why(result);
    EXPECT_TRUE(result.points.empty());
    if (test.fault != XmlFault::Unspecified) {
      ASSERT_TRUE(result.problem);
      EXPECT_EQ(result.problem->xml, test.fault);
    }
  }
}

// Quorvane's own dumps read back to the very texts they were made from; KML's also to the
// Tokyo-datum texts, and its description is the text as it is, never taken for HTML.
TEST(XmlReaders, ReadQuorvanesOwnDumpsBack) {
  std::vector<DumpedPoint> points(3);
  points[0] = {1,
               "東京タワー",
               "<b>memo</b> & 'x'",
               "0312345678",
               "139.44.49.123",
               " 35.39.29.456",
               GeoPosition{139.745431234, 35.658580567, std::nullopt}};
  points[1] = {2,
               "ｶﾌｪ A&B",
               "",
               "",
               "135.30.00.000",
               " 34.41.14.000",
               GeoPosition{135.5, 34.6872, std::nullopt}};
  points[2] = {3,
               "a<br>b",
               "&lt;",
               "1",
               "141.21.00.004",
               " 43.03.00.000",
               GeoPosition{141.35, 43.05, std::nullopt}};
  std::ostringstream kml, gpx;
  KmlDumpWriter kml_writer(kml);
  GpxDumpWriter gpx_writer(gpx, "icon 5");
  for (DumpWriter* writer : std::initializer_list<DumpWriter*>{&kml_writer, &gpx_writer}) {
    writer->Begin();
    writer->Points("points.mem", points);
    writer->End();
  }
  for (const bool is_kml : {true, false}) {
    SCOPED_TRACE(is_kml ? "KML" : "GPX");
    const ImportResult result = is_kml ? ReadKml(kml.str()) : ReadGpx(gpx.str());
    ASSERT_EQ(result.failure, ImportFailure::None) << Why(result);
    EXPECT_TRUE(result.notices.empty());
    ASSERT_EQ(result.points.size(), points.size());
    for (std::size_t k = 0; k < points.size(); ++k) {
      const ImportedPoint& read = result.points[k];
      EXPECT_EQ(read.name, points[k].name);
      EXPECT_EQ(read.extra_text, points[k].extra_text);
      EXPECT_EQ(read.digits, points[k].digits);
      EXPECT_DOUBLE_EQ(read.position.longitude, points[k].position->longitude);
      EXPECT_DOUBLE_EQ(read.position.latitude, points[k].position->latitude);
      if (is_kml) {
        EXPECT_EQ(read.longitude_dms, points[k].longitude_dms);
        EXPECT_EQ(read.latitude_dms, points[k].latitude_dms);
      }
    }
  }
}

}  // namespace
}  // namespace quorvane
