// The files that users have on their first day: Google's saved places in the export's current
// and older layout, and tables that Excel saves in Japan (CP932 with commas, UTF-16 with tabs).
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "formats/csv/csv_reader.h"
#include "formats/geojson/geojson_reader.h"
#include "support/cp932_literal.h"
#include "support/english_words.h"
#include "support/notice_summary.h"

namespace quorvane {
namespace {

using test_support::Sjis;

// The saved places of a current export: the name and address in "location", and a place without
// a position at 0,0 with a comment saying so.
constexpr std::string_view kSavedPlaces = R"({
  "type": "FeatureCollection",
  "features": [
    {
      "geometry": {"coordinates": [139.7454329, 35.6585805], "type": "Point"},
      "properties": {
        "date": "2024-03-02T05:51:09Z",
        "google_maps_url": "http://maps.google.com/?cid=1234567890",
        "location": {"address": "日本、〒105-0011 東京都港区芝公園４丁目２−８",
                     "country_code": "JP", "name": "東京タワー"}
      },
      "type": "Feature"
    },
    {
      "geometry": {"coordinates": [0, 0], "type": "Point"},
      "properties": {
        "date": "2023-11-20T01:00:00Z",
        "google_maps_url": "http://maps.google.com/?q=%E6%B5%85%E8%8D%89",
        "Comment": "No location information is available for this saved place"
      },
      "type": "Feature"
    },
    {
      "geometry": {"coordinates": [135.7292, 35.0394], "type": "Point"},
      "properties": {
        "google_maps_url": "http://maps.google.com/?cid=42",
        "location": {"address": "京都府京都市北区金閣寺町1"}
      },
      "type": "Feature"
    }
  ]
})";

// The older layout: "Title", and "Location" with "Business Name" and "Address".
constexpr std::string_view kOldSavedPlaces = R"({"type": "FeatureCollection", "features": [
  {"geometry": {"coordinates": [135.4959, 34.7025], "type": "Point"},
   "properties": {"Google Maps URL": "http://maps.google.com/?cid=7",
                  "Location": {"Address": "大阪府大阪市北区梅田3丁目1-1",
                               "Business Name": "大阪駅",
                               "Geo Coordinates": {"Latitude": "34.7025",
                                                   "Longitude": "135.4959"}},
                  "Published": "2019-05-01T00:00:00Z", "Title": "大阪駅"},
   "type": "Feature"},
  {"geometry": {"coordinates": [130.4207, 33.5897], "type": "Point"},
   "properties": {"Google Maps URL": "http://maps.google.com/?cid=8",
                  "Location": {"Address": "福岡県福岡市博多区博多駅中央街1-1",
                               "Business Name": "博多駅"}},
   "type": "Feature"},
  {"geometry": {"coordinates": [141.3508, 43.0686], "type": "Point"},
   "properties": {"Title": "札幌の店", "description": "味噌ラーメン",
                  "Location": {"Address": "札幌市中央区", "Business Name": "店"}},
   "type": "Feature"}
]})";

TEST(SavedPlaces, TakeTheirNameAndAddressInTheCurrentLayout) {
  const ImportResult result = ReadGeoJson(kSavedPlaces);
  ASSERT_EQ(result.failure, ImportFailure::None) << Why(result);
  ASSERT_EQ(result.points.size(), 2u);
  EXPECT_EQ(result.points[0].name, "\xE6\x9D\xB1\xE4\xBA\xAC\xE3\x82\xBF\xE3\x83\xAF\xE3\x83\xBC");
  EXPECT_EQ(result.points[0].extra_text, "日本、〒105-0011 東京都港区芝公園４丁目２−８");
  EXPECT_EQ(result.points[0].where, 1);
  // A place without a name keeps its address; the import warns of the missing name.
  EXPECT_EQ(result.points[1].name, "");
  EXPECT_EQ(result.points[1].extra_text, "京都府京都市北区金閣寺町1");
  EXPECT_EQ(result.points[1].where, 3);
  ASSERT_EQ(result.notices.size(), 1u);
  EXPECT_EQ(result.notices[0].point.where, 2);
  EXPECT_TRUE(result.notices[0].point_skipped);
  EXPECT_EQ(result.notices[0].code, DiagnosticCode{NoticeKind::NoSavedPosition});
  EXPECT_EQ(Summary(result.notices[0]), "feature 2: NoSavedPosition");
}

TEST(SavedPlaces, TakeTheirNameAndAddressInTheOlderLayout) {
  const ImportResult result = ReadGeoJson(kOldSavedPlaces);
  ASSERT_EQ(result.failure, ImportFailure::None) << Why(result);
  ASSERT_EQ(result.points.size(), 3u);
  EXPECT_EQ(result.points[0].name, "大阪駅");
  EXPECT_EQ(result.points[0].extra_text, "大阪府大阪市北区梅田3丁目1-1");
  EXPECT_EQ(result.points[1].name, "博多駅");
  EXPECT_EQ(result.points[1].extra_text, "福岡県福岡市博多区博多駅中央街1-1");
  // The feature's own title and description come first.
  EXPECT_EQ(result.points[2].name, "札幌の店");
  EXPECT_EQ(result.points[2].extra_text, "味噌ラーメン");
  EXPECT_TRUE(result.notices.empty());
}

// 0,0 is the export's mark only for a saved place; any other feature there is a position.
TEST(SavedPlaces, ZeroZeroIsNoPositionOnlyForASavedPlace) {
  const ImportResult result = ReadGeoJson(R"({"type": "FeatureCollection", "features": [
    {"type": "Feature", "geometry": {"type": "Point", "coordinates": [0, 0]},
     "properties": {"name": "Null Island"}}]})");
  ASSERT_EQ(result.points.size(), 1u);
  EXPECT_TRUE(result.notices.empty());
}

TEST(GeoJsonReader, RefusesADocumentWhoseFeaturesHaveNoGeometry) {
  struct Case {
    std::string_view text;
    std::string_view failure_text;
  };
  const Case cases[] = {
      {R"({"type": "FeatureCollection", "features": [
           {"type": "Feature", "geometry": null, "properties": {"name": "東京タワー"}},
           {"type": "Feature", "properties": {"name": "浅草寺"}}]})",
       "feature 1 \"東京タワー\" and every other has no geometry, so the document holds no "
       "position (2 features)"},
      {R"({"type": "Feature", "geometry": null, "properties": {}})",
       "feature 1 has no geometry, so the document holds no position (1 feature)"},
  };
  for (const Case& c : cases) {
    const ImportResult result = ReadGeoJson(c.text);
    EXPECT_EQ(result.failure, ImportFailure::Unreadable);
    EXPECT_EQ(Why(result), c.failure_text);
  }
  // One feature with a geometry is enough: the others are skipped with a notice each.
  const ImportResult some = ReadGeoJson(R"({"type": "FeatureCollection", "features": [
      {"type": "Feature", "geometry": null, "properties": {}},
      {"type": "Feature", "geometry": {"type": "Point", "coordinates": [139, 35]}}]})");
  EXPECT_EQ(some.failure, ImportFailure::None);
  EXPECT_EQ(some.points.size(), 1u);
  EXPECT_EQ(some.notices.size(), 1u);
}

// Excel's 「CSV (コンマ区切り)」 in Japan: CP932 without a byte order mark, CR LF, the header in
// Japanese. 表 and ソ end in 0x5C, which a reader that takes the bytes for ASCII would see as '\'.
TEST(SpreadsheetCsv, ExcelCp932WithAJapaneseHeader) {
  const std::string table = Sjis(
      "施設名,住所,電話番号,アイコン,サウンド,緯度,経度\r\n"
      "東京タワー,東京都港区芝公園4-2-8,03-3433-5111,5,ベル音,35.6585805,139.7454329\r\n"
      "表参道ソフト,\"渋谷区神宮前4丁目, 1F\",,,,35.6651,139.7123\r\n");
  const ImportResult result = ReadCsv(table);
  ASSERT_EQ(result.failure, ImportFailure::None) << Why(result);
  ASSERT_EQ(result.points.size(), 2u);
  EXPECT_EQ(result.points[0].name, "\xE6\x9D\xB1\xE4\xBA\xAC\xE3\x82\xBF\xE3\x83\xAF\xE3\x83\xBC");
  EXPECT_EQ(result.points[0].extra_text, "東京都港区芝公園4-2-8");
  EXPECT_EQ(result.points[0].digits, "03-3433-5111");
  EXPECT_EQ(result.points[0].icon, "5");
  EXPECT_EQ(result.points[0].sound, "ベル音");
  EXPECT_DOUBLE_EQ(result.points[0].position.longitude, 139.7454329);
  EXPECT_EQ(result.points[1].name,
            "\xE8\xA1\xA8\xE5\x8F\x82\xE9\x81\x93\xE3\x82\xBD\xE3\x83\x95\xE3\x83\x88");
  EXPECT_EQ(result.points[1].extra_text, "渋谷区神宮前4丁目, 1F");
}

std::string Utf16(std::string_view utf8, bool big_endian) {
  std::string bytes = big_endian ? "\xFE\xFF" : "\xFF\xFE";
  // Only characters of the Basic Multilingual Plane but one, enough for a table.
  for (std::size_t at = 0; at < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t code = length == 1 ? lead : lead & (0xFF >> (length + 1));
    for (std::size_t k = 1; k < length; ++k) code = code << 6 | (utf8[at + k] & 0x3F);
    at += length;
    const auto put = [&](char32_t unit) {
      const char high = static_cast<char>(unit >> 8);
      const char low = static_cast<char>(unit & 0xFF);
      bytes += big_endian ? std::string{high, low} : std::string{low, high};
    };
    if (code >= 0x10000) {
      put(0xD800 + ((code - 0x10000) >> 10));
      put(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      put(code);
    }
  }
  return bytes;
}

// Excel's 「Unicode テキスト」: UTF-16 with a byte order mark and tabs; in either byte order.
TEST(SpreadsheetCsv, Utf16WithTabsInBothByteOrders) {
  const std::string_view text =
      "名前\t備考\tTEL\t経度\t緯度\r\n"
      "スカイツリー\t押上1-1-2, 墨田区\t0570-55-0634\t139.8107\t35.7101\r\n"
      "𠮷野家\tメモ: 牛丼\t\t139.70\t35.69\r\n";
  for (const bool big_endian : {false, true}) {
    SCOPED_TRACE(big_endian ? "big endian" : "little endian");
    const ImportResult result = ReadCsv(Utf16(text, big_endian));
    ASSERT_EQ(result.failure, ImportFailure::None) << Why(result);
    ASSERT_EQ(result.points.size(), 2u);
    EXPECT_EQ(result.points[0].name, "スカイツリー");
    EXPECT_EQ(result.points[0].extra_text, "押上1-1-2, 墨田区");
    EXPECT_EQ(result.points[0].digits, "0570-55-0634");
    EXPECT_EQ(result.points[1].name, "\xF0\xA0\xAE\xB7\xE9\x87\x8E\xE5\xAE\xB6");
    EXPECT_EQ(result.points[1].extra_text, "メモ: 牛丼");
  }
}

// The separator is told by the header line, not by the rows: a comma inside a tab-separated
// row's text stays in it, and a tab-separated UTF-8 table with a byte order mark reads too.
TEST(SpreadsheetCsv, TheHeaderLineTellsTheSeparator) {
  struct Case {
    std::string_view label;
    std::string table;
    std::string_view name;
    std::string_view extra_text;
  };
  const Case cases[] = {
      {"UTF-8 with a mark, tabs", "\xEF\xBB\xBFname\tメモ\tlon\tlat\nA, B\tx,y\t139.7\t35.6\n",
       "A, B", "x,y"},
      {"UTF-8, commas, a tab in a text", "名称,備考,lon,lat\n\"A\tB\",x,139.7,35.6\n", "A\tB", "x"},
      {"a note before the address", "名称,住所,備考,lon,lat\nA,港区,駐車場あり,139.7,35.6\n", "A",
       "駐車場あり"},
      {"the address without a note", "名称,住所,備考,lon,lat\nA,港区,,139.7,35.6\n", "A", "港区"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const ImportResult result = ReadCsv(c.table);
    ASSERT_EQ(result.failure, ImportFailure::None) << Why(result);
    ASSERT_EQ(result.points.size(), 1u);
    EXPECT_EQ(result.points[0].name, c.name);
    EXPECT_EQ(result.points[0].extra_text, c.extra_text);
  }
}

}  // namespace
}  // namespace quorvane
