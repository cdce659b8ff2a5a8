// The readers of map documents on their own: which parts of a document become points, what each
// point takes from it, and what is passed over with a notice.
#include <gtest/gtest.h>

#include <string>

#include "map/geojson_reader.h"
#include "map/gpx_reader.h"

namespace quorvane {
namespace {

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
  for (const int k : {1, 2}) {
    EXPECT_EQ(result.points[k].where, 3);
    EXPECT_EQ(result.points[k].extra_text, "x") << "extra_text before description";
    EXPECT_EQ(result.points[k].digits, "123");
  }
  EXPECT_DOUBLE_EQ(result.points[2].position.longitude, 136.0);
  EXPECT_FALSE(result.points[3].longitude_dms) << "a DMS text of the wrong shape is not used";
  ASSERT_EQ(result.notices.size(), 2u);
  EXPECT_EQ(result.notices[0].text, "feature 2: passed over, its geometry is Polygon, not a point");
  EXPECT_FALSE(result.notices[0].point_skipped);
  EXPECT_EQ(result.notices[1].text, "feature 4 \"nowhere\": skipped, it has no geometry");
  EXPECT_TRUE(result.notices[1].point_skipped);
}

TEST(GpxReader, TakesRoutePointsOnlyWithoutWaypoints) {
  const ImportResult routes = ReadGpx(R"(<?xml version="1.0"?>
<gpx:gpx xmlns:gpx="http://www.topografix.com/GPX/1/1" creator="phone">
  <gpx:rte><gpx:rtept lat="34.5" lon="135.5"><gpx:name> r1 </gpx:name>
    <gpx:cmt>note</gpx:cmt><gpx:sym>Flag</gpx:sym></gpx:rtept></gpx:rte>
</gpx:gpx>)");
  ASSERT_EQ(routes.failure, ImportFailure::None) << routes.failure_text;
  ASSERT_EQ(routes.points.size(), 1u);
  EXPECT_EQ(routes.points[0].name, "r1");
  EXPECT_EQ(routes.points[0].extra_text, "note") << "cmt when there is no desc";
  EXPECT_FALSE(routes.points[0].icon) << "a symbol's name is no icon";
  ASSERT_EQ(routes.notices.size(), 1u);
  EXPECT_EQ(routes.notices[0].text,
            "the file has no waypoint: its route points were taken instead");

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

}  // namespace
}  // namespace quorvane
