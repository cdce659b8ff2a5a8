// The points window's behaviour over a recording face: what it lists of an input, its count
// line and warnings, sorting, copying, and taking the points to a map.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <tuple>
#include <vector>

#include "conversion/voice_guidance_table.h"
#include "dialog/points_window_behaviour.h"
#include "dialog/points_window_warnings.h"
#include "named_points.h"
#include "platform/text_codec.h"
#include "recording_points_face.h"
#include "support/cp932_literal.h"
#include "support/every_point_warning.h"
#include "support/scripted_file_system.h"
#include "support/temp_folder.h"
#include "support/worked_example.h"

namespace quorvane::test_support {
namespace {

// Checks the read-only side of the points window through a RecordingPointsFace: what a Refresh of
// an input lists, the message shown instead of rows when an input can't be read, and the count
// line of points, warnings and point files. It also covers column sorting, copying rows as text,
// and taking the points to a map or an export file. Inputs are memory-point files built with
// NamedPoints or TokyoTowerImage, and GeoJSON, GPX, KML and CSV documents written as text. MapTest
// gives the face a temporary folder, where opening on a map writes its KML.
constexpr int kRoadSurfaceRow = 1;  // a row of the sound list other than 設定なし

class PointsWindowTest : public testing::Test {
 protected:
  // Start must run before any Refresh; the first test checks what it alone shows.
  void SetUp() override { behaviour_.Start(); }

  // Shows the points of an image written as `name` in the test's folder.
  std::string Refresh(const MemImageBuilder& image, const char* name = "points.mem") {
    const std::string path = NativeName(image.WriteTo(folder_ / name));
    // Icon 5 and the road-surface row are the dialog's settings, which memory-point rows take on.
    behaviour_.Refresh({quorvane::NativeName(path), 5, kRoadSurfaceRow});
    return path;
  }
  std::string Cell(std::size_t row, PointsColumn column) const {
    return face_.rows.at(row)[static_cast<std::size_t>(column)];
  }

  TempFolder folder_;
  RecordingPointsFace face_;
  ScriptedFileSystem files_;
  // Built from face_ and files_ alone, both declared before it so they exist when it takes them.
  PointsWindowBehaviour behaviour_{face_, files_};
};

// Before any input: one heading per column from No. to 警告, no rows, the prompt to choose an input,
// and the map commands disabled.
TEST_F(PointsWindowTest, StartsWithTheHeadingsAndAskForAnInput) {
  EXPECT_EQ(face_.headings.size(), static_cast<std::size_t>(kPointsColumnCount));
  EXPECT_EQ(face_.headings[0], "No.");
  EXPECT_EQ(face_.headings.back(), Sjis("警告"));
  EXPECT_TRUE(face_.rows.empty());
  EXPECT_EQ(face_.message, Sjis("入力ファイル名を指定すると、その地点が表示されます。"));
  EXPECT_EQ(face_.count_line, Sjis("0 地点"));
  EXPECT_FALSE(face_.map_commands);
}

// A point is listed with the text a conversion writes: Tokyo datum DMS with the degrees padded to
// three places, the conversion method, the dialog's icon and the sound's CP932 name.
TEST_F(PointsWindowTest, ListsAPointAsTheConversionWritesIt) {
  Refresh(TokyoTowerImage());
  ASSERT_EQ(face_.rows.size(), 1u);
  EXPECT_EQ(face_.message, "");
  EXPECT_TRUE(face_.map_commands);
  EXPECT_EQ(face_.count_line, Sjis("1 地点"));
  const std::vector<std::pair<PointsColumn, std::string>> expected = {
      {PointsColumn::Number, "1"},
      {PointsColumn::Name, Sjis("東京タワー")},
      {PointsColumn::ExtraText, Sjis("ﾄｳｷｮｳ")},
      {PointsColumn::Digits, "0123456789"},
      {PointsColumn::TokyoLongitude, "139.41.30.254"},
      {PointsColumn::TokyoLatitude, " 35.39.29.125"},
      {PointsColumn::Method, Sjis("グリッド (TKY2JGD)")},
      {PointsColumn::Icon, "5"},
      {PointsColumn::Sound, std::string(VoiceGuidanceTable()[kRoadSurfaceRow].name.cp932)},
      {PointsColumn::Warnings, ""},
  };
  for (const auto& [column, text] : expected) {
    EXPECT_EQ(Cell(0, column), text) << "column " << static_cast<int>(column);
  }
  // In WGS 84 the point lies some 450 m north-west of where the Tokyo datum's figures put it
  // (139.691737, 35.658090).
  const double longitude = std::stod(Cell(0, PointsColumn::Wgs84Longitude));
  const double latitude = std::stod(Cell(0, PointsColumn::Wgs84Latitude));
  // A tolerance of 0.00001° is about a metre.
  EXPECT_NEAR(longitude, 139.68851, 0.00001);
  EXPECT_NEAR(latitude, 35.66133, 0.00001);
}

// An input that can't be listed clears the rows and shows its reason as the window's message. Each
// case follows a good input, so the clearing is seen.
TEST_F(PointsWindowTest, FollowsTheInputAndShowsAnUnreadableOneInsideTheWindow) {
  Refresh(NamedPoints({"a", "b", "c"}), "three.mem");
  EXPECT_EQ(face_.rows.size(), 3u);
  EXPECT_EQ(face_.count_line, Sjis("3 地点"));

  behaviour_.Refresh({quorvane::NativeName(NativeName(folder_ / "missing.mem")), 1, 0});
  EXPECT_TRUE(face_.rows.empty());
  EXPECT_EQ(face_.message, Sjis("ファイルが見つかりませんでした。"));
  EXPECT_FALSE(face_.map_commands);

  // Nine bytes can't be a memory-point file, so it is reported as unrecognised rather than as
  // empty.
  WriteAllBytes(folder_ / "short.mem", "too short");
  behaviour_.Refresh({quorvane::NativeName(NativeName(folder_ / "short.mem")), 1, 0});
  EXPECT_NE(face_.message.find(Sjis("は認識できないファイルです")), std::string::npos);

  struct Case {
    const char* what;
    GivenName name;
    std::string message;
  };
  // A GivenName with std::nullopt as its native name stands for a name that has no CP932 form.
  const std::vector<Case> cases = {
      {"nothing", quorvane::NativeName(""),
       Sjis("入力ファイル名を指定すると、その地点が表示されます。")},
      {"another type", quorvane::NativeName("/tmp/a.txt"),
       Sjis("入力ファイルのファイルタイプが違います。\n拡張子[.mem]のファイルを選択して下さい。")},
      {"no native name", GivenName{std::nullopt, "\xF0\x9F\x98\x80.mem"},
       Sjis("ファイル名に Shift_JIS (CP932) で表せない文字が含まれているため、\nこのファイルは使え"
            "ません。\n")},
  };
  for (const Case& c : cases) {
    Refresh(NamedPoints({"a"}));
    behaviour_.Refresh({c.name, 1, 0});
    EXPECT_EQ(face_.message, c.message) << c.what;
    EXPECT_TRUE(face_.rows.empty()) << c.what;
    EXPECT_EQ(face_.count_line, Sjis("0 地点")) << c.what;
  }
  // Never a message box of its own: the window is the place for it.
  EXPECT_TRUE(face_.messages.empty());

  // A good input after the errors clears the message and lists its rows.
  Refresh(NamedPoints({"a", "b"}));
  EXPECT_EQ(face_.message, "");
  EXPECT_EQ(face_.rows.size(), 2u);
}

// Entries 0 and 1 are listed and entry 2 is empty, so entries 3 and 4 come after the gap. They are
// not listed, only counted in the count line. The point whose longitude bytes are all 0xFF has no
// place, so its WGS 84 and method cells stay empty and it gets a warning.
TEST_F(PointsWindowTest, WarnsOfAPointWithoutAPlaceAndOfPointsLeftAfterAGap) {
  MemImageBuilder image = NamedPoints({"a", "b"});
  image.Longitude(1, {0xFF, 0xFF, 0xFF, 0xFF});  // far beyond 180 degrees
  image.Present(3).Name(3, "d").Present(4).Name(4, "e");
  Refresh(image);
  ASSERT_EQ(face_.rows.size(), 2u);
  EXPECT_EQ(Cell(0, PointsColumn::Warnings), "");
  EXPECT_EQ(Cell(1, PointsColumn::Warnings), Sjis("位置が地球上にありません"));
  EXPECT_EQ(Cell(1, PointsColumn::Wgs84Longitude), "");
  EXPECT_EQ(Cell(1, PointsColumn::Method), "");
  EXPECT_EQ(face_.count_line, Sjis("2 地点　警告 2 件　空き項目の後の 2 地点は変換されません"));
}

// A conversion writes at most 200 points per point file, so the number of files is named only
// above 200: 201 and 400 need two, 401 needs three. Warnings appear only when there are some.
TEST(PointsCountLine, SaysHowManyPointFilesAConversionWrites) {
  const std::vector<std::tuple<int, int, std::string>> cases = {
      {0, 0, "0 地点"},
      {1, 1, "1 地点　警告 1 件"},
      {200, 0, "200 地点"},
      {201, 3, "201 地点　警告 3 件　ポイント ファイル 2 個に分けて書き出します"},
      {400, 0, "400 地点　ポイント ファイル 2 個に分けて書き出します"},
      {401, 0, "401 地点　ポイント ファイル 3 個に分けて書き出します"},
  };
  for (const auto& [points, warnings, line] : cases) {
    EXPECT_EQ(PointsCountLine(points, warnings), Sjis(line)) << points << " points";
  }
}

// A click sorts a column ascending and a second click reverses it; a newly chosen column starts
// ascending again.
TEST_F(PointsWindowTest, SortsByAColumnNumbersAsNumbersAndTurnsOnASecondClick) {
  // Eleven points, so that 10 and 11 would come before 2 if numbers sorted as text.
  Refresh(NamedPoints({"k", "c", "a", "j", "b", "i", "e", "h", "d", "g", "f"}));
  behaviour_.OnSortByColumn(PointsColumn::Name);
  EXPECT_EQ(face_.sort_mark, PointsColumn::Name);
  EXPECT_TRUE(face_.sort_ascending);
  EXPECT_EQ(face_.Column(PointsColumn::Name),
            (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"}));
  behaviour_.OnSortByColumn(PointsColumn::Name);
  EXPECT_FALSE(face_.sort_ascending);
  EXPECT_EQ(face_.Column(PointsColumn::Name).front(), "k");

  behaviour_.OnSortByColumn(PointsColumn::Number);
  EXPECT_TRUE(face_.sort_ascending);
  EXPECT_EQ(face_.Column(PointsColumn::Number),
            (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}));
  behaviour_.OnSortByColumn(PointsColumn::Number);
  EXPECT_EQ(face_.Column(PointsColumn::Number).front(), "11");

  // Equal values keep the input's order; the WGS 84 longitude sorts by its value.
  behaviour_.OnSortByColumn(PointsColumn::Icon);
  EXPECT_EQ(face_.Column(PointsColumn::Number).front(), "1");
  // NamedPoints puts each entry one minute further east, so ascending longitude puts point 1 first
  // and descending puts point 11 first.
  behaviour_.OnSortByColumn(PointsColumn::Wgs84Longitude);
  EXPECT_EQ(face_.Column(PointsColumn::Number).front(), "1");
  behaviour_.OnSortByColumn(PointsColumn::Wgs84Longitude);
  EXPECT_EQ(face_.Column(PointsColumn::Number).front(), "11");

  // A new input keeps the order the user chose.
  Refresh(NamedPoints({"x", "y"}));
  // The last sort, descending longitude, still holds, so y, a minute east of x, comes first.
  EXPECT_EQ(face_.Column(PointsColumn::Name), (std::vector<std::string>{"y", "x"}));
}

// Copy writes one CRLF-ended line per selected row in the order shown, with a tab between every
// two columns. A tab in a name becomes a space so the columns keep their places.
TEST_F(PointsWindowTest, CopiesTheSelectedRowsAsTabSeparatedLines) {
  Refresh(NamedPoints({"b", "tab\there", "a"}));
  behaviour_.OnSortByColumn(PointsColumn::Name);
  face_.selected = {0, 2};  // a and tab here, as shown
  behaviour_.OnCopy();
  ASSERT_EQ(face_.copied.size(), 1u);
  const std::string& text = face_.copied[0];
  const std::size_t first_end = text.find("\r\n");
  ASSERT_NE(first_end, std::string::npos);
  const std::string first = text.substr(0, first_end);
  // Starts after the first CRLF and drops the final one: the 4 is the two CRLFs' bytes.
  const std::string second = text.substr(first_end + 2, text.size() - first_end - 4);
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  EXPECT_EQ(std::count(first.begin(), first.end(), '\t'), kPointsColumnCount - 1);
  // Searching from index 2 passes the tab after the one-digit No. and stops at the tab ending the
  // name.
  EXPECT_EQ(first.substr(0, first.find('\t', 2)), "3\ta");
  // A tab inside a cell would move the columns after it.
  EXPECT_EQ(std::count(second.begin(), second.end(), '\t'), kPointsColumnCount - 1);
  EXPECT_EQ(second.substr(0, second.find('\t', 2)), "2\ttab here");

  face_.selected.clear();
  behaviour_.OnCopy();
  // With nothing selected, copy produces no entry, so the count stays at one.
  EXPECT_EQ(face_.copied.size(), 1u);  // nothing selected, the clipboard is left alone
}

class MapTest : public PointsWindowTest {
 protected:
  void SetUp() override {
    PointsWindowTest::SetUp();
    face_.temporary_folder = NativeName(temporary_.Path());
    input_ = Refresh(NamedPoints({"a", "b", "c"}), "trip.mem");
  }
  static std::string Read(const std::string& path) {
    const std::vector<unsigned char> bytes = ReadAllBytes(path);
    return {bytes.begin(), bytes.end()};
  }
  // Each search starts one past the last hit, so overlapping occurrences are counted too.
  static int Count(const std::string& text, const std::string& what) {
    int count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
      ++count;
    return count;
  }

  TempFolder temporary_;
  std::string input_;
};

// Each open writes a new KML named after the input in the temporary folder, adding -2 instead of
// overwriting the earlier one.
TEST_F(MapTest, OpensAKmlOfThePointsInTheTemporaryFolderANewOneEachTime) {
  behaviour_.OnOpenOnMap();
  behaviour_.OnOpenOnMap();
  ASSERT_EQ(face_.opened.size(), 2u);
  EXPECT_EQ(face_.opened[0], NativeName(temporary_ / "trip.kml"));
  EXPECT_EQ(face_.opened[1], NativeName(temporary_ / "trip-2.kml"));
  EXPECT_EQ(Count(Read(face_.opened[0]), "<Placemark>"), 3);
  EXPECT_TRUE(face_.messages.empty());
}

// With no program for KML the user is asked whether to save it instead. The first answer, false,
// ends there without a file dialog. The second, true, asks for a KML name and writes the three
// points there. A failed open is reported in a message box.
TEST_F(MapTest, WithoutAProgramForKmlOffersToSaveInstead) {
  face_.open_outcome = OpenOutcome::NoProgram;
  face_.yes_answers = {false, true};
  behaviour_.OnOpenOnMap();
  ASSERT_EQ(face_.questions.size(), 1u);
  EXPECT_TRUE(face_.requests.empty());

  const std::string saved = NativeName(folder_ / "saved.kml");
  face_.save_answers.push_back(SaveChoice{quorvane::NativeName(saved), 0});
  behaviour_.OnOpenOnMap();
  ASSERT_EQ(face_.requests.size(), 1u);
  const FileNameRequest& request = face_.requests[0];
  EXPECT_EQ(request.filters[0].pattern, "*.kml");
  EXPECT_EQ(request.default_extension, "kml");
  EXPECT_EQ(Count(Read(saved), "<Placemark>"), 3);

  face_.open_outcome = OpenOutcome::Failed;
  behaviour_.OnOpenOnMap();
  ASSERT_EQ(face_.messages.size(), 1u);
  EXPECT_EQ(face_.messages[0].text, Sjis("地図を開けませんでした。"));
}

TEST_F(MapTest, WithoutATemporaryFolderSaysSo) {
  face_.temporary_folder.reset();
  behaviour_.OnOpenOnMap();
  EXPECT_TRUE(face_.opened.empty());
  ASSERT_EQ(face_.messages.size(), 1u);
}

TEST_F(MapTest, ExportsInTheFormatOfTheFilterOrOfTheNamesExtension) {
  struct Case {
    const char* name;
    int filter;
    std::string starts;
  };
  // The filters in their order: GeoJSON, GPX, KML, CSV.
  const std::vector<Case> cases = {
      {"a.geojson", 0, "{"},
      {"b.gpx", 1, "<?xml"},
      {"c.out", 3, "file,"},
      {"d.kml", 0, "<?xml"},  // the name says KML whatever the filter
  };
  // "c.out" has no known extension, so filter 3, CSV, decides the format; "d.kml" shows that a
  // known extension wins over the filter.
  for (const Case& c : cases) {
    const std::string path = NativeName(folder_ / c.name);
    face_.save_answers.push_back(SaveChoice{quorvane::NativeName(path), c.filter});
    behaviour_.OnExport();
    EXPECT_EQ(Read(path).substr(0, c.starts.size()), c.starts) << c.name;
  }
  const FileNameRequest& request = face_.requests.at(0);
  EXPECT_EQ(request.kind, FileDialogKind::Save);
  ASSERT_EQ(request.filters.size(), 4u);
  EXPECT_EQ(request.filters[1].pattern, "*.gpx");
  // The input's folder, with the platform's separator after it.
  const std::string input_folder = NativeName(folder_.Path());
  EXPECT_EQ(request.initial_folder.substr(0, input_folder.size()), input_folder);
  // The initial folder is the input's folder followed by exactly one separator.
  EXPECT_EQ(request.initial_folder.size(), input_folder.size() + 1);
  EXPECT_TRUE(request.confirm_overwrite);
  EXPECT_TRUE(face_.messages.empty());
}

TEST_F(MapTest, AFailedExportTellsWhatAFailedPointFileTells) {
  // Opening the export file for replacement fails with access denied, and the message box is the
  // one a failed point file write shows.
  files_.fail_replace_open = OpenFailureCause::AccessDenied;
  face_.save_answers.push_back(SaveChoice{quorvane::NativeName(NativeName(folder_ / "x.kml")), 2});
  behaviour_.OnExport();
  ASSERT_EQ(face_.messages.size(), 1u);
  EXPECT_EQ(face_.messages[0].text, Sjis("ファイル アクセス禁止"));
  EXPECT_EQ(face_.messages[0].icon, MessageIcon::Exclamation);

  face_.messages.clear();
  // No save answer is queued, so the file dialog counts as cancelled and nothing is reported.
  behaviour_.OnExport();  // cancelled
  EXPECT_TRUE(face_.messages.empty());
}

// A GeoJSON document of points, each feature given as its properties and coordinates.
std::string GeoJson(const std::vector<std::string>& features) {
  // Features are joined with commas inside one FeatureCollection.
  std::string text = R"({"type":"FeatureCollection","features":[)";
  for (std::size_t i = 0; i < features.size(); ++i) {
    if (i > 0) text += ',';
    text += features[i];
  }
  return text + "]}";
}

// std::to_string prints six decimals, so 139.745433 is given exactly and 2.35 appears as 2.350000.
std::string PointFeature(const std::string& properties, double longitude, double latitude) {
  return R"({"type":"Feature","properties":{)" + properties +
         R"(},"geometry":{"type":"Point","coordinates":[)" + std::to_string(longitude) + ',' +
         std::to_string(latitude) + "]}}";
}

// A GeoJSON document whose non-point feature isn't listed. A point outside Japan is listed without
// a number or icon, with a warning. A long name is cut and an emoji is replaced. Only the numbered
// rows are written or mapped.
TEST_F(PointsWindowTest, ListsADocumentsPointsBesideTheirWarningsAndItsSkippedOnes) {
  const std::string document = GeoJson({
      PointFeature(R"("name":"東京タワー","icon":7)", 139.745433, 35.658581),
      R"({"type":"Feature","properties":{"name":"道"},"geometry":{"type":"LineString","coordinates":[[139,35],[139.1,35.1]]}})",
      PointFeature(R"("name":"とても長い名前の地点でございます")", 139.7, 35.6),
      PointFeature(R"("name":"Paris")", 2.35, 48.85),
      PointFeature(R"("name":"😀カフェ")", 139.7, 35.7),
  });
  WriteAllBytes(folder_ / "plan.geojson", document);
  behaviour_.Refresh({quorvane::NativeName(NativeName(folder_ / "plan.geojson")), 5, 0});
  EXPECT_EQ(face_.message, "");
  ASSERT_EQ(face_.rows.size(), 4u);  // the line is no point

  // Numbers count the points that will be written, so the excluded Paris row has none.
  EXPECT_EQ(face_.Column(PointsColumn::Number), (std::vector<std::string>{"1", "2", "", "3"}));
  EXPECT_EQ(Cell(0, PointsColumn::Name), Sjis("東京タワー"));
  EXPECT_EQ(Cell(0, PointsColumn::Icon), "7");  // the point's own
  EXPECT_EQ(Cell(0, PointsColumn::Warnings), "");
  // Taken to the Tokyo datum and back, a point lies where it was given.
  EXPECT_NEAR(std::stod(Cell(0, PointsColumn::Wgs84Longitude)), 139.745433, 0.00001);
  EXPECT_NEAR(std::stod(Cell(0, PointsColumn::Wgs84Latitude)), 35.658581, 0.00001);

  EXPECT_EQ(Cell(1, PointsColumn::Name), Sjis("とても長い名前の地点"));
  // A feature without an icon property takes the dialog's icon.
  EXPECT_EQ(Cell(1, PointsColumn::Icon), "5");  // the dialog's
  EXPECT_EQ(Cell(1, PointsColumn::Warnings),
            Sjis("名称が 20 バイトを超えるため「とても長い名前の地点」に短縮"));

  EXPECT_EQ(Cell(2, PointsColumn::Name), "Paris");
  EXPECT_EQ(Cell(2, PointsColumn::Icon), "");
  EXPECT_EQ(Cell(2, PointsColumn::Warnings),
            Sjis("日本の範囲 (経度 122-154、緯度 20-46) の外のため除外"));

  EXPECT_EQ(Cell(3, PointsColumn::Name), Sjis("?カフェ"));
  EXPECT_EQ(Cell(3, PointsColumn::Warnings),
            Sjis("名称の U+1F600 は Shift_JIS (CP932) で表せないため「?」に置換"));

  // Three points are written; the reader's notice of the line counts among the warnings.
  EXPECT_EQ(face_.count_line,
            Sjis("3 地点　警告 4 件　地物 2「道」: 点でない LineString は読み飛ばし"));

  // A map holds the written points only.
  face_.temporary_folder = NativeName(folder_.Path());
  behaviour_.OnOpenOnMap();
  ASSERT_EQ(face_.opened.size(), 1u);
  const std::vector<unsigned char> kml = ReadAllBytes(face_.opened[0]);
  const std::string text(kml.begin(), kml.end());
  int placemarks = 0;
  for (std::size_t at = text.find("<Placemark>"); at != std::string::npos;
       at = text.find("<Placemark>", at + 1))
    ++placemarks;
  // Three placemarks: Paris is left out of the map.
  EXPECT_EQ(placemarks, 3);
}

// What a reader passes over is told in the window's language, naming the point as the
// document counts it.
TEST_F(PointsWindowTest, TellsWhatTheReaderPassedOverInJapanese) {
  struct Case {
    const char* file;
    std::string text;
    const char* said;
  };
  const Case cases[] = {
      {"trip.gpx",
       R"(<gpx><wpt lon="139.1"><name>X</name></wpt><wpt lat="35" lon="139"/>)"
       R"(<trk><trkseg><trkpt lat="35" lon="139"/></trkseg></trk></gpx>)",
       "ウェイポイント 1「X」: 経度・緯度が読めないため除外"},
      {"route.gpx", R"(<gpx><rte><rtept lat="35" lon="139"/></rte></gpx>)",
       "ウェイポイントがないため、ルートの点を変換"},
      {"tracks.gpx", R"(<gpx><wpt lat="35" lon="139"/><trk/><trk/></gpx>)",
       "トラック 2 本は読み飛ばし (ウェイポイントだけを変換)"},
      {"map.kml",
       R"(<kml><Placemark><name>駅</name><MultiGeometry><Point><coordinates>139,35</coordinates>)"
       R"(</Point><LineString><coordinates>139,35 139.1,35.1</coordinates></LineString>)"
       R"(</MultiGeometry></Placemark><Placemark><name>空</name></Placemark></kml>)",
       "プレースマーク 1「駅」: LineString は読み飛ばし、点だけを変換"},
      {"map2.kml",
       R"(<kml><Placemark><name>空</name></Placemark><Placemark><Point>)"
       R"(<coordinates>139,35</coordinates></Point></Placemark></kml>)",
       "プレースマーク 1「空」: 位置がないため除外"},
      {"shops.csv", "name,lon,lat\nA,139,35\nB,east,35\n",
       "行 3「B」: 経度「east」が度の数値でないため除外"},
      {"saved.json",
       R"({"type": "FeatureCollection", "features": [{"type": "Feature", "geometry":)"
       R"( {"type": "Point", "coordinates": [0, 0]}, "properties": {"google_maps_url": "u"}},)"
       R"( {"type": "Feature", "geometry": {"type": "Point", "coordinates": [139, 35]},)"
       R"( "properties": {"location": {"name": "駅"}}}]})",
       "地物 1: 保存した場所に位置情報がないため除外"},
  };
  // Each document is read in turn; each must list without a window message and say its notice in
  // the count line.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    WriteAllBytes(folder_ / c.file, c.text);
    behaviour_.Refresh({quorvane::NativeName(NativeName(folder_ / c.file)), 5, 0});
    EXPECT_EQ(face_.message, "");
    // On failure the CP932 count line is shown as UTF-8 when it converts.
    EXPECT_NE(face_.count_line.find(Sjis(c.said)), std::string::npos)
        << Cp932ToUtf8(face_.count_line).value_or(face_.count_line);
  }
}

TEST_F(PointsWindowTest, ADocumentOfMoreThan200PointsSaysHowManyPointFiles) {
  for (const int count : {200, 201, 401}) {
    std::vector<std::string> features;
    for (int i = 0; i < count; ++i) {
      features.push_back(
          PointFeature(R"("name":"p)" + std::to_string(i) + '"', 139.0 + i * 0.001, 35.0));
    }
    WriteAllBytes(folder_ / "many.geojson", GeoJson(features));
    behaviour_.Refresh({quorvane::NativeName(NativeName(folder_ / "many.geojson")), 1, 0});
    EXPECT_EQ(face_.rows.size(), static_cast<std::size_t>(count));
    EXPECT_EQ(face_.count_line, PointsCountLine(count, 0)) << count;
  }
  EXPECT_NE(face_.count_line.find(Sjis("ポイント ファイル 3 個")), std::string::npos);
}

// A truncated document clears the rows and shows the reader's own message in the window. A good
// input first shows that the rows are cleared, not just never filled.
TEST_F(PointsWindowTest, ABrokenDocumentShowsTheReadersWordsInsideTheWindow) {
  WriteAllBytes(folder_ / "broken.geojson", R"({"type":"FeatureCollection","features":[)");
  Refresh(NamedPoints({"a"}));
  behaviour_.Refresh({quorvane::NativeName(NativeName(folder_ / "broken.geojson")), 1, 0});
  EXPECT_TRUE(face_.rows.empty());
  EXPECT_NE(face_.message, "");
  EXPECT_FALSE(face_.map_commands);
  EXPECT_TRUE(face_.messages.empty());

  // A missing document gets the same message as a missing memory-point file.
  behaviour_.Refresh({quorvane::NativeName(NativeName(folder_ / "missing.gpx")), 1, 0});
  EXPECT_EQ(face_.message, Sjis("ファイルが見つかりませんでした。"));
}

// Every warning and every reader's notice is worded in Japanese alone: the only ASCII words in a
// line are what the document holds (here LineString) and the names of encodings and formats.
TEST(PointWarningText, EveryKindIsJapanese) {
  // Each kind's text must decode from CP932, be non-empty and, once the allowed names are removed,
  // hold no run of three or more ASCII letters. A lone letter such as the U of U+1F600 passes.
  for (const Diagnostic& warning : EveryPointWarning(true)) {
    SCOPED_TRACE(CodeNumber(warning));
    const std::optional<std::string> text = Cp932ToUtf8(PointWarningText(warning));
    ASSERT_TRUE(text);
    ASSERT_FALSE(text->empty());
    std::string line = *text;
    for (const std::string_view name : {"LineString", "Shift_JIS", "CP932", "WKT"}) {
      // Only the first occurrence of each allowed name is removed.
      if (const auto at = line.find(name); at != std::string::npos) line.erase(at, name.size());
    }
    int letters = 0, longest = 0;
    for (const char c : line) {
      // The run length restarts at each character that isn't a letter.
      letters = std::isalpha(static_cast<unsigned char>(c)) ? letters + 1 : 0;
      longest = std::max(longest, letters);
    }
    EXPECT_LT(longest, 3) << *text;
  }
}

}  // namespace
}  // namespace quorvane::test_support
