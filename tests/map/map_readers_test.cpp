// The readers of map documents on their own: which parts of a document become points, what each
// point takes from it, and what is passed over with a notice.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "map/csv_dump_writer.h"
#include "map/csv_reader.h"
#include "map/csv_rows.h"
#include "map/geojson_reader.h"
#include "map/gpx_reader.h"

namespace quorvane {
namespace {

// A five-feature collection: feature 1 gives a point, feature 2 is a Polygon, feature 3 is a
// two-position MultiPoint, feature 4 has null geometry, and feature 5 has a malformed DMS. The
// reader should yield four points (features 1, 3, 3, 5) and two notices, with each point's `where`
// being its feature's 1-based place in the array.
TEST(GeoJsonReader, TakesPointsAndEachPositionOfAMultiPointAndPassesOverTheRest) {
  // The third coordinate, 40, is not part of the position. The numbers under "icon" and "digits"
  // come back as texts "5" and "123".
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
  // The failure text is streamed so that a refused document shows the reader's own words.
  ASSERT_EQ(result.failure, ImportFailure::None) << result.failure_text;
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
  // Indices 1 and 2 are the two positions of the MultiPoint: both take feature 3's place and its
  // properties. `extra_text` wins over `description` when both are given.
  for (const int k : {1, 2}) {
    EXPECT_EQ(result.points[k].where, 3);
    EXPECT_EQ(result.points[k].extra_text, "x") << "extra_text before description";
    EXPECT_EQ(result.points[k].digits, "123");
  }
  // The second MultiPoint position keeps its own longitude, 136, rather than the first's 135.
  EXPECT_DOUBLE_EQ(result.points[2].position.longitude, 136.0);
  EXPECT_FALSE(result.points[3].longitude_dms) << "a DMS text of the wrong shape is not used";
  // The Polygon only gets a "passed over" notice, while the null geometry also marks a point as
  // skipped. Only a feature with a name quotes it in the notice.
  ASSERT_EQ(result.notices.size(), 2u);
  EXPECT_EQ(result.notices[0].text, "feature 2: passed over, its geometry is Polygon, not a point");
  EXPECT_FALSE(result.notices[0].point_skipped);
  // The name is quoted here because feature 4 has one, unlike feature 2, whose properties are
  // empty.
  EXPECT_EQ(result.notices[1].text, "feature 4 \"nowhere\": skipped, it has no geometry");
  EXPECT_TRUE(result.notices[1].point_skipped);
}

// The reader holds one feature at a time; these are the shapes where the order of members or
// what is passed over could change what it finds.
TEST(GeoJsonReader, FindsTheSameWhateverTheOrderOfMembers) {
  // Each case pairs a document with the names of the points found, in order, and the notice texts,
  // in order. An empty vector means none is expected.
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
       {"feature 1 \"line\": passed over, its geometry is LineString, not a point",
        "feature 2 \"polygon\": passed over, its geometry is Polygon, not a point"}},
      {"a MultiPoint with a position nested too deep",
       R"({"type": "FeatureCollection", "features": [{"type": "Feature",
           "geometry": {"coordinates": [[[139, 35]], [135, 34], [136, [35]]],
                        "type": "MultiPoint"}, "properties": {"name": "m"}}]})",
       {"m"},
       {"feature 1 \"m\": a position of its MultiPoint is skipped, no longitude and latitude",
        "feature 1 \"m\": a position of its MultiPoint is skipped, no longitude and latitude"}},
      {"features that are no objects",
       R"({"type": "FeatureCollection", "features": [[{"type": "Feature"}], 7, null,
           {"type": "Feature", "geometry": {"type": "Point", "coordinates": [139, 35]}}]})",
       {""},
       {"feature 1: skipped, no object", "feature 2: skipped, no object",
        "feature 3: skipped, no object"}},
      {"features named twice: the last counts",
       R"({"type": "FeatureCollection", "features": [{"type": "Feature", "properties":
           {"name": "first"}, "geometry": {"type": "Point", "coordinates": [139, 35]}}],
           "features": []})",
       {},
       {}},
  };
  // Every case must read without failure: what differs is only which points and notices come out.
  for (const auto& each : cases) {
    const ImportResult result = ReadGeoJson(each.text);
    // A failure here names the case by its `what` text, so the loop's output tells the failing
    // shape apart.
    ASSERT_EQ(result.failure, ImportFailure::None) << each.what << ": " << result.failure_text;
    std::vector<std::string> names, notices;
    for (const ImportedPoint& point : result.points) names.push_back(point.name);
    for (const ImportNotice& notice : result.notices) notices.push_back(notice.text);
    EXPECT_EQ(names, each.names) << each.what;
    EXPECT_EQ(notices, each.notices) << each.what;
  }
}

// Each case must fail with a given kind and exact text. Broken JSON, including a second value
// after the first, is Unreadable. JSON that parses but is no FeatureCollection or Feature is
// NotThisFormat.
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
  // The failure text is compared exactly, so a change of wording in the reader breaks these cases.
  for (const auto& each : cases) {
    const ImportResult result = ReadGeoJson(each.text);
    EXPECT_EQ(result.failure, each.failure) << each.text;
    EXPECT_EQ(result.failure_text, each.failure_text) << each.text;
    // A refused document must give no point, even when some features came before the break.
    EXPECT_TRUE(result.points.empty()) << each.text;
  }
}

// `rows` holds the expected fields of each record, and `lines` the line each record starts on. A
// record with a quoted line end spans two lines, so the next one starts two further on.
struct CsvRowsCase {
  const char* what;
  std::string_view text;
  std::vector<std::vector<std::string>> rows;
  std::vector<int> lines;
};

// The cases cover CR LF and lone CR as record ends, and quotes doubled inside quotes. Stray quotes
// outside a quoted start stay as written, and an empty text gives no record at all.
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
  // A fresh `CsvRows` is made from each text, and its rows are drained one step at a time.
  for (const CsvRowsCase& each : cases) {
    CsvRows rows(each.text);
    CsvRow row;
    std::vector<std::vector<std::string>> found;
    std::vector<int> lines;
    CsvRows::Step step;
    // `Next` fills `row` and returns `Row` until the text runs out. The loop stops on the first
    // other step, which for these well-formed texts must be `End`.
    while ((step = rows.Next(row)) == CsvRows::Step::Row) {
      found.push_back(row.fields);
      lines.push_back(row.line);
    }
    // `Unclosed` is not expected in any table case, since each case closes its quotes.
    EXPECT_EQ(step, CsvRows::Step::End) << each.what;
    EXPECT_EQ(found, each.rows) << each.what;
    EXPECT_EQ(lines, each.lines) << each.what;
  }

  CsvRows unclosed("a\n\"open,\nmore");
  CsvRow row;
  EXPECT_EQ(unclosed.Next(row), CsvRows::Step::Row);
  // `Unclosed` reports the line where the quote opened, not the line where the text ended.
  EXPECT_EQ(unclosed.Next(row), CsvRows::Step::Unclosed);
  EXPECT_EQ(row.line, 2) << "the line the quoted field opened on";
  // After an unclosed field, a further call ends the rows rather than reporting the same fault
  // again.
  EXPECT_EQ(unclosed.Next(row), CsvRows::Step::End);
}

// `first` is the position expected of the first point taken. It is checked only when a point came
// out.
struct CsvCase {
  const char* what;
  std::string_view text;
  std::vector<std::string> names;
  GeoPoint first;
  std::vector<std::string> notices;
};

// Columns are found by several spellings, in any case and order, with blanks around header cells
// ignored. Rows are then taken as points or skipped with a notice that names the line where the
// record starts.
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
       {"line 3 \"B\": passed over, its geometry is LINESTRING, not a point",
        "line 5 \"D\": skipped, its WKT point is empty",
        "line 6 \"E\": skipped, its WKT \"POINT (139.5)\" is no point of longitude and latitude"}},
      {"bad numbers name their lines",
       "name,lon,lat\nA,139.7,abc\n\"two\nlines\",1e999,35\n,,\nD,139.7,35.6\nE,139.7,\n",
       {"D"},
       {139.7, 35.6},
       {"line 2 \"A\": skipped, its latitude \"abc\" is no number of degrees",
        "line 3 \"two\nlines\": skipped, its longitude \"1e999\" is no number of degrees",
        "line 7 \"E\": skipped, its latitude \"\" is no number of degrees"}},
      {"blank lines and short rows",
       "\r\nname,lon,lat,icon\r\n\r\nA,139.5,35.5\r\n,\r\nB\r\n",
       {"A"},
       {139.5, 35.5},
       {"line 6 \"B\": skipped, it has no longitude and latitude"}},
  };
  // The same checks run for each case: no failure, then the names and notices in order.
  for (const CsvCase& each : cases) {
    const ImportResult result = ReadCsv(each.text);
    ASSERT_EQ(result.failure, ImportFailure::None) << each.what << ": " << result.failure_text;
    std::vector<std::string> names, notices;
    for (const ImportedPoint& point : result.points) names.push_back(point.name);
    for (const ImportNotice& notice : result.notices) notices.push_back(notice.text);
    EXPECT_EQ(names, each.names) << each.what;
    EXPECT_EQ(notices, each.notices) << each.what;
    // A case whose rows all failed would have no first point to compare; every case here yields at
    // least one.
    if (result.points.empty()) continue;
    EXPECT_DOUBLE_EQ(result.points[0].position.longitude, each.first.longitude) << each.what;
    EXPECT_DOUBLE_EQ(result.points[0].position.latitude, each.first.latitude) << each.what;
    // CSV points carry the kind "line", and their `where` is the line number used in notices.
    EXPECT_EQ(result.points[0].kind, "line") << each.what;
  }
}

TEST(CsvReader, TakesTheOptionalColumns) {
  const ImportResult result = ReadCsv(
      "name,description,tel,icon,sound,extra_text,lon,lat\n"
      "A,memo,03-1234-5678, 7 ,ベル音,,139.5,35.5\n"
      "B,memo,,,,first,139.5,35.5\n");
  // The failure text is printed if the table was refused outright.
  ASSERT_EQ(result.points.size(), 2u) << result.failure_text;
  const ImportedPoint& a = result.points[0];
  EXPECT_EQ(a.where, 2);
  // Row A has an empty `extra_text` cell, so its `description` is taken instead.
  EXPECT_EQ(a.extra_text, "memo") << "description when extra_text is empty";
  EXPECT_EQ(a.digits, "03-1234-5678");
  EXPECT_EQ(a.icon, "7");
  EXPECT_EQ(a.sound, "ベル音");
  EXPECT_EQ(result.points[1].extra_text, "first");
  // Row B's empty icon cell leaves `icon` unset, as the message says. The cell " 7 " of row A was
  // trimmed to "7".
  EXPECT_FALSE(result.points[1].icon) << "an empty cell gives nothing, so the chosen icon applies";
  EXPECT_FALSE(result.points[1].sound);
  EXPECT_FALSE(a.longitude_dms);
}

// Each case must fail with the given kind and exact text, and give no point. A header without a
// name column, or without both coordinate columns and a WKT column, lists its cells in the failure
// text.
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
      {"name,lon,lat\n\x93\x8C\x8B\x9E,139,35\n", ImportFailure::Unreadable,
       "line 2 is no UTF-8 text; save the table as UTF-8 (\"CSV UTF-8\")"},
  };
  // The failure text is compared exactly for every case, including the line numbers it names.
  for (const auto& each : cases) {
    const ImportResult result = ReadCsv(each.text);
    EXPECT_EQ(result.failure, each.failure) << each.text;
    EXPECT_EQ(result.failure_text, each.failure_text);
    EXPECT_TRUE(result.points.empty());
  }
}

// A CSV from `CsvDumpWriter`, written in the order Begin, Points, End, must read back with its
// texts unchanged.
TEST(CsvReader, ReadsQuorvanesOwnDumpBack) {
  // Point 1 has a quoted name and a padded memo, point 2 has a name holding CR LF, and point 3 has
  // DMS digits out of range and no position.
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
  // The third point has no position; its DMS texts are still expected to read back as stored.
  dumped[2] = {3, "nowhere", "x", "", "999.99.99.999", " 99.99.99.999", std::nullopt};
  std::ostringstream stream;
  CsvDumpWriter writer(stream);
  writer.Begin();
  writer.Points("a.mem", dumped);
  writer.End();

  // The dump is read as any other CSV, through its header spellings.
  const ImportResult result = ReadCsv(stream.str());
  ASSERT_EQ(result.failure, ImportFailure::None) << result.failure_text;
  // All three points must come back, the third included, though its stored DMS pair is off the
  // earth.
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

// Elements under a namespace prefix are read as plain GPX. With no `wpt`, the `rtept` points are
// taken, and a notice says so.
TEST(GpxReader, TakesRoutePointsOnlyWithoutWaypoints) {
  const ImportResult routes = ReadGpx(R"(<?xml version="1.0"?>
<gpx:gpx xmlns:gpx="http://www.topografix.com/GPX/1/1" creator="phone">
  <gpx:rte><gpx:rtept lat="34.5" lon="135.5"><gpx:name> r1 </gpx:name>
    <gpx:cmt>note</gpx:cmt><gpx:sym>Flag</gpx:sym></gpx:rtept></gpx:rte>
</gpx:gpx>)");
  ASSERT_EQ(routes.failure, ImportFailure::None) << routes.failure_text;
  ASSERT_EQ(routes.points.size(), 1u);
  EXPECT_EQ(routes.points[0].name, "r1");
  // The `gpx:cmt` text fills `extra_text` when there is no `desc`.
  EXPECT_EQ(routes.points[0].extra_text, "note") << "cmt when there is no desc";
  // "Flag" names a symbol, not a number, so `icon` stays unset.
  EXPECT_FALSE(routes.points[0].icon) << "a symbol's name is no icon";
  ASSERT_EQ(routes.notices.size(), 1u);
  EXPECT_EQ(routes.notices[0].text,
            "the file has no waypoint: its route points were taken instead");

  // Here a `wpt` exists, so the `rtept` is left out and no notice is given. Entity and character
  // references are decoded, and CDATA is taken literally.
  const ImportResult both = ReadGpx(R"(<gpx creator="quorvane-convert">
    <wpt lat="35" lon="139"><name>A &amp; B &#x3042;</name><cmt>0312345678</cmt>
      <desc><![CDATA[<memo>]]></desc><sym>12</sym></wpt>
    <rte><rtept lat="34" lon="135"/></rte></gpx>)");
  ASSERT_EQ(both.points.size(), 1u);
  EXPECT_EQ(both.points[0].name, "A & B あ");
  // In this document, `cmt` fills `digits` and `desc` fills `extra_text`. A numeric `sym` such as
  // "12" becomes the icon.
  EXPECT_EQ(both.points[0].digits, "0312345678") << "Quorvane's own GPX keeps the digits in cmt";
  EXPECT_EQ(both.points[0].extra_text, "<memo>");
  EXPECT_EQ(both.points[0].icon, "12");
  EXPECT_TRUE(both.notices.empty());
}

// Text with no `gpx` element, empty text included, is NotThisFormat. A `gpx` that is not
// well-formed is Unreadable.
TEST(GpxReader, RefusesWhatIsNoGpxOrDeclaresEntities) {
  EXPECT_EQ(ReadGpx("<kml/>").failure, ImportFailure::NotThisFormat);
  EXPECT_EQ(ReadGpx("").failure, ImportFailure::NotThisFormat) << "no gpx element";
  // The `wpt` is never closed before `</gpx>`, so the XML is broken, not a different format.
  EXPECT_EQ(ReadGpx("<gpx><wpt lat=\"35\" lon=\"139\"></gpx>").failure, ImportFailure::Unreadable);
  // The document declares an entity in its DOCTYPE and uses it in a name.
  const ImportResult external = ReadGpx(
      "<!DOCTYPE gpx [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><gpx><wpt lat=\"35\" "
      "lon=\"139\"><name>&x;</name></wpt></gpx>");
  // Such a declaration makes the whole document Unreadable, and no point is taken from it.
  EXPECT_EQ(external.failure, ImportFailure::Unreadable);
  EXPECT_TRUE(external.points.empty());
}

}  // namespace
}  // namespace quorvane
