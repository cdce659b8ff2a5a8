// The convert command for documents that points are brought in from: the output name, the point
// files written, and what the user is told.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "behaviour_fixture.h"
#include "platform/native_path.h"
#include "support/cp932_literal.h"
#include "support/mem_image_builder.h"
#include "support/temp_folder.h"
#include "support/zip_builder.h"

namespace quorvane::test_support {
namespace {

// A GeoJSON point feature near Tokyo Tower; `properties` are the JSON members after the name.
std::string Feature(const std::string& name, double longitude = 139.7454,
                    std::string_view properties = {}) {
  // The longitude goes through std::to_string, so 139.7454 is written as 139.745400; properties is
  // pasted straight after the name member and must start with a comma.
  return R"({"type": "Feature", "geometry": {"type": "Point", "coordinates": [)" +
         std::to_string(longitude) + R"(, 35.6586]}, "properties": {"name": ")" + name + '"' +
         std::string(properties) + "}}";
}

std::string Collection(const std::vector<std::string>& features) {
  std::string text = R"({"type": "FeatureCollection", "features": [)";
  // Features are joined with ",\n", and the first one is preceded by a bare "\n".
  for (std::size_t k = 0; k < features.size(); ++k) text += (k > 0 ? ",\n" : "\n") + features[k];
  return text + "]}";
}

// Points are named p1 to pN, all at the default location, so each one is writable.
std::string Collection(int points) {
  std::vector<std::string> features;
  for (int k = 1; k <= points; ++k) features.push_back(Feature("p" + std::to_string(k)));
  return Collection(features);
}

// The point lines of a point file, each split into its fields (without their '#').
std::vector<std::vector<std::string>> PointRecords(const std::filesystem::path& point_file) {
  // The file is split on '\n' with '\r' dropped; the first line is the header and is skipped, and
  // only lines ended by '\n' are recorded.
  const std::vector<unsigned char> bytes = ReadAllBytes(point_file);
  std::vector<std::vector<std::string>> records;
  std::string line;
  bool header = true;
  for (const unsigned char byte : bytes) {
    if (byte != '\n') {
      if (byte != '\r') line += static_cast<char>(byte);
      continue;
    }
    if (!header) {
      std::vector<std::string> fields(1);
      for (const char c : line) {
        if (c == '\t') {
          fields.emplace_back();
        } else if (c != '#' || !fields.back().empty()) {
          fields.back() += c;
        }
      }
      records.push_back(fields);
    }
    header = false;
    line.clear();
  }
  return records;
}

// The indexes follow the writer's layout shown in TokyoTowerPointFile: icon at 0, eight fields,
// the sound code at 9, two fields, the name at 12.
constexpr std::size_t kIconField = 0;
constexpr std::size_t kSoundCodeField = 9;
constexpr std::size_t kNameField = 12;

// The common tail of every import completion message; it begins with a newline so it follows the
// counts.
std::string Done() {
  return Sjis("\n変換が終了しました。\nOKボタンを押して下さい。");
}

class ImportTest : public BehaviourTest {
 protected:
  void SetUp() override { Start(); }
  // The path is given in its native form, the same form the behaviour writes into messages.
  std::string Path(const std::string& name) const { return NativeName(folder_ / name); }
  bool StillOpen() const { return face_.closed_converted == 0; }
  // Types both fields and presses convert once; a .pmf output makes that press a real conversion.
  void Convert(const std::string& input, const std::string& output) {
    face_.Type(PathField::Input, Path(input));
    face_.Type(PathField::Output, Path(output));
    behaviour_.OnConvert();
  }
  // Ends with '\n' because refused-document messages append the reason after it.
  std::string NotRead(const std::string& input) const {
    return Sjis("ファイル ") + Path(input) + Sjis(" の読み込みに失敗しました\n");
  }

  TempFolder folder_;
};

struct TypedCase {
  const char* name;
  std::string input;
  std::string output;
  std::string derived;
};

void PrintTo(const TypedCase& c, std::ostream* out) {
  *out << c.name;
}

class TypedDocumentTest : public ImportTest, public testing::WithParamInterface<TypedCase> {};

// As for a memory-point file: the first press derives the output and selects it, reading nothing.
TEST_P(TypedDocumentTest, GetsItsPointFileNameAndNothingIsRead) {
  face_.Type(PathField::Input, GetParam().input);
  face_.Type(PathField::Output, GetParam().output);
  behaviour_.OnConvert();
  EXPECT_EQ(face_.output_field.native, GetParam().derived);
  EXPECT_EQ(face_.input_field.native, GetParam().input);
  EXPECT_EQ(face_.Focus(), PathField::Output);
  EXPECT_EQ(behaviour_.RememberedInputFolder(), "/data/");
  EXPECT_TRUE(face_.messages.empty());
  EXPECT_TRUE(files_.read_opens.empty());
  EXPECT_TRUE(StillOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypedDocumentTest,
    testing::Values(TypedCase{"Gpx", "/data/walk.gpx", "", "/data/walk.pmf"},
                    TypedCase{"KmlUpperCase", "/data/My Places.KML", "", "/data/My Places.pmf"},
                    TypedCase{"GeoJsonWithATxtOutput", "/data/a.geojson", "/out/a.txt",
                              "/data/a.pmf"},
                    TypedCase{"Json", "/data/a.json", "", "/data/a.pmf"},
                    TypedCase{"Csv", "/data/shops.csv", "/out/shops.mem", "/data/shops.pmf"},
                    TypedCase{"Kmz", "/data/a.kmz", "", "/data/a.pmf"}),
    [](const testing::TestParamInfo<TypedCase>& info) { return info.param.name; });

// The icon spin and the sound list apply to the points that name none of their own.
TEST_F(ImportTest, ASmallGeoJsonWritesItsPointFileAndCloses) {
  // The first feature names its own icon 7 and sound 00DC and keeps them. The second names neither
  // and takes spin 5 and row 64, giving "05" and "00C4".
  WriteAllBytes(folder_ / "places.geojson",
                Collection({Feature("Tokyo Tower", 139.7454, R"(, "icon": 7, "sound": "00DC")"),
                            Feature("東京駅", 139.7671)}));
  face_.icon_position = 5;
  face_.Pick(64);
  behaviour_.OnSoundRowSelected(64);
  Convert("places.geojson", "places.pmf");

  // The count of written points leads the message, followed by the common tail.
  const std::vector<ShownMessage> done{
      {Sjis("2 個の地点をポイント ファイルに書き込みました。") + Done(), Sjis("終了"),
       MessageIcon::None}};
  EXPECT_EQ(face_.messages, done);
  EXPECT_EQ(face_.closed_converted, 1);
  const auto records = PointRecords(folder_ / "places.pmf");
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0][kIconField], "07");
  EXPECT_EQ(records[0][kSoundCodeField], "00DC");
  EXPECT_EQ(records[0][kNameField], "Tokyo Tower");
  EXPECT_EQ(records[1][kIconField], "05");
  EXPECT_EQ(records[1][kSoundCodeField], "00C4");
  EXPECT_EQ(records[1][kNameField], Sjis("東京駅"));
}

TEST_F(ImportTest, MoreThan200PointsFillNumberedFilesAndTheMessageSaysHowMany) {
  // 401 points at 200 per file give many.pmf, many-2.pmf and many-3.pmf holding 200, 200 and 1;
  // the message names the first and last file, and the last holds p401.
  WriteAllBytes(folder_ / "many.geojson", Collection(401));
  Convert("many.geojson", "many.pmf");
  const std::vector<ShownMessage> done{
      {Sjis("401 個の地点を 3 個のポイント ファイル (many.pmf ～ many-3.pmf) に書き込みました。\n"
            "1 つのファイルには 200 個までしか入りません。") +
           Done(),
       Sjis("終了"), MessageIcon::None}};
  EXPECT_EQ(face_.messages, done);
  EXPECT_EQ(face_.closed_converted, 1);
  EXPECT_EQ(PointRecords(folder_ / "many.pmf").size(), 200u);
  EXPECT_EQ(PointRecords(folder_ / "many-2.pmf").size(), 200u);
  EXPECT_EQ(PointRecords(folder_ / "many-3.pmf").size(), 1u);
  EXPECT_EQ(PointRecords(folder_ / "many-3.pmf")[0][kNameField], "p401");
}

// A shorter set leaves the last point files of a longer one: the user is asked once, naming
// them, and the answer offered first keeps them; a file that only has such a name is not
// offered. A memory-point file's conversion, a set of one, asks the same.
TEST_F(ImportTest, TheFilesOfAnEarlierLongerSetAreOfferedForRemovalAndKeptByDefault) {
  // 650 points make big.pmf through big-4.pmf, and a first run has nothing left over to ask about.
  WriteAllBytes(folder_ / "big.geojson", Collection(650));
  Convert("big.geojson", "big.pmf");
  EXPECT_TRUE(face_.questions.empty());
  // big-5.pmf is created by hand, not by a conversion, and is never named in a question.
  WriteAllBytes(folder_ / "big-5.pmf", "my notes");
  WriteAllBytes(folder_ / "big.geojson", Collection(250));
  const std::vector<std::string> longer = {"big-2.pmf", "big-3.pmf",   "big-4.pmf",
                                           "big-5.pmf", "big.geojson", "big.pmf"};

  // 250 points fill big.pmf and big-2.pmf, leaving big-3 and big-4. No answer is queued, so the
  // face gives the first-offered answer, which keeps them, and the listing is unchanged.
  Convert("big.geojson", "big.pmf");
  ASSERT_EQ(face_.questions.size(), 1u);
  EXPECT_EQ(face_.questions[0].first,
            Sjis("前回の big-3.pmf、big-4.pmf が残っています。削除しますか？"));
  EXPECT_EQ(face_.questions[0].second, "Quorvane");
  EXPECT_EQ(folder_.Listing(), longer);

  // One "yes" is queued; the same conversion asks again and this time removes big-3 and big-4.
  face_.yes_no_answers = {true};
  Convert("big.geojson", "big.pmf");
  EXPECT_EQ(face_.questions.size(), 2u);
  EXPECT_EQ(folder_.Listing(),
            (std::vector<std::string>{"big-2.pmf", "big-5.pmf", "big.geojson", "big.pmf"}));

  // A memory image with one present point named m1 writes a single file, leaving big-2.pmf over,
  // which is offered and removed by the queued "yes".
  MemImageBuilder image;
  image.Present(0).Name(0, "m1");
  image.WriteTo(folder_ / "big.mem");
  face_.yes_no_answers = {true};
  Convert("big.mem", "big.pmf");
  ASSERT_EQ(face_.questions.size(), 3u);
  EXPECT_EQ(face_.questions[2].first, Sjis("前回の big-2.pmf が残っています。削除しますか？"));
  EXPECT_EQ(folder_.Listing(),
            (std::vector<std::string>{"big-5.pmf", "big.geojson", "big.mem", "big.pmf"}));
  // Each queued answer is consumed by exactly one question.
  EXPECT_TRUE(face_.yes_no_answers.empty());
}

TEST_F(ImportTest, SkippedAndChangedPointsAreCountedInTheCompletionMessage) {
  // The point at longitude 10.0 is skipped as out of range, and the over-long name is shortened
  // and counted as a note. Two points are written, and any skip or note turns the icon into an
  // exclamation.
  WriteAllBytes(folder_ / "mixed.geojson",
                Collection({Feature("ok"), Feature("far away", 10.0),
                            Feature("a name that is longer than the navigation shows")}));
  Convert("mixed.geojson", "mixed.pmf");
  const std::vector<ShownMessage> done{
      {Sjis("2 個の地点をポイント ファイルに書き込みました。\n"
            "1 個の地点は、範囲外の位置などのため書き込んでいません。\n"
            "注意 1 件 (名前の切り詰め、置き換えた文字など)。\n"
            "一つずつの内容は quorvane-convert で同じファイルを変換すると表示されます。") +
           Done(),
       Sjis("終了"), MessageIcon::Exclamation}};
  EXPECT_EQ(face_.messages, done);
  EXPECT_EQ(face_.closed_converted, 1);
  EXPECT_EQ(PointRecords(folder_ / "mixed.pmf").size(), 2u);
}

// A map saved by My Maps or Google Earth: the KML in the archive, its images passed over; a
// placemark without a name is written and counted among the changed points.
TEST_F(ImportTest, AKmzWritesThePointsOfItsKml) {
  const std::string kml =
      "<kml><Document><Placemark><name>東京タワー</name><description>港区芝公園</description>"
      "<Point><coordinates>139.7454,35.6586</coordinates></Point></Placemark>"
      "<Placemark><Point><coordinates>139.70,35.69</coordinates></Point></Placemark>"
      "</Document></kml>";
  // The archive holds the KML and an image; only the KML is read. The unnamed placemark is written
  // with an empty name field and counted as one note.
  const std::vector<ZipMember> members = {{.name = "doc.kml", .bytes = kml},
                                          {.name = "images/icon-1.png", .bytes = "png"}};
  WriteAllBytes(folder_ / "mymaps.kmz", ZipBytes(members));
  Convert("mymaps.kmz", "mymaps.pmf");
  const std::vector<ShownMessage> done{
      {Sjis("2 個の地点をポイント ファイルに書き込みました。\n"
            "注意 1 件 (名前の切り詰め、置き換えた文字など)。\n"
            "一つずつの内容は quorvane-convert で同じファイルを変換すると表示されます。") +
           Done(),
       Sjis("終了"), MessageIcon::Exclamation}};
  EXPECT_EQ(face_.messages, done);
  const auto records = PointRecords(folder_ / "mymaps.pmf");
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0][kNameField], Sjis("東京タワー"));
  EXPECT_EQ(records[1][kNameField], "");
}

// The writer tells why, as for a memory-point file; the dialog stays for another try.
TEST_F(ImportTest, AnOutputThatCannotBeWrittenIsToldByTheWriterAndTheDialogStays) {
  WriteAllBytes(folder_ / "places.geojson", Collection(2));
  // The writer's failure shows only its cause, and no point file or partial file appears beside
  // the input.
  files_.fail_replace_open = OpenFailureCause::SharingViolation;
  Convert("places.geojson", "places.pmf");
  const std::vector<ShownMessage> sharing{
      {Sjis("ファイルの共有違反です"), std::nullopt, MessageIcon::Exclamation}};
  EXPECT_EQ(face_.messages, sharing);
  EXPECT_EQ(folder_.Listing(), std::vector<std::string>{"places.geojson"});
  EXPECT_TRUE(StillOpen());

  files_.fail_replace_open.reset();
  // Pressing again with the same fields converts once the failure is lifted.
  behaviour_.OnConvert();
  EXPECT_EQ(face_.closed_converted, 1);
  EXPECT_EQ(PointRecords(folder_ / "places.pmf").size(), 2u);
}

struct RefusedCase {
  const char* name;
  std::string file;
  std::string content;
  // The two parts are joined by a newline in the shown message.
  std::string reason;  // readable: what the dialog says, then what the reader found, where
};

void PrintTo(const RefusedCase& c, std::ostream* out) {
  *out << c.name;
}

class RefusedDocumentTest : public ImportTest, public testing::WithParamInterface<RefusedCase> {};

// One message names the file and says what is wrong, in Japanese alone; nothing is written and
// the dialog stays.
TEST_P(RefusedDocumentTest, IsToldInOneMessageAndNothingIsWritten) {
  // The text is the NotRead prefix then the reason under "ERROR"; only the input remains in the
  // folder and the output field keeps its name.
  const RefusedCase& c = GetParam();
  WriteAllBytes(folder_ / c.file, c.content);
  Convert(c.file, "out.pmf");
  ASSERT_EQ(face_.messages.size(), 1u);
  EXPECT_EQ(face_.messages[0].text, NotRead(c.file) + Sjis(c.reason));
  EXPECT_EQ(face_.messages[0].caption, "ERROR");
  EXPECT_EQ(folder_.Listing(), std::vector<std::string>{c.file});
  EXPECT_TRUE(StillOpen());
  EXPECT_EQ(face_.output_field.native, Path("out.pmf"));
}

// Each reader's refusal is covered: malformed JSON, JSON that is not an object, a cut-off XML
// document, a ZIP without its end record, and a CSV line that fits none of the text encodings the
// reader tries.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedDocumentTest,
    testing::Values(
        RefusedCase{"TruncatedGeoJson", "broken.geojson", R"({"type": "FeatureCollection", )",
                    "壊れているか、読めない内容を含んでいます。\nJSON の形式が正しくありません"},
        RefusedCase{
            "JsonThatIsNoGeoJson", "list.json", "[1, 2]",
            "拡張子の示す形式のファイルではありません。\nGeoJSON の文書ではありません（JSON "
            "のオブジェクトではありません）"},
        RefusedCase{"TruncatedGpx", "broken.gpx", R"(<?xml version="1.0"?><gpx><wpt lat="35")",
                    "壊れているか、読めない内容を含んでいます。\n1 行目: XML "
                    "の形式が正しくありません（要素が"
                    "閉じる前に文書が終わっています）"},
        RefusedCase{
            "TruncatedKmz", "places.kmz", "PK",
            "壊れているか、読めない内容を含んでいます。\nZIP の書庫が途中で切れています（中央"
            "ディレクトリの終わりがありません）"},
        RefusedCase{
            "CsvInNoEncoding", "places.csv", "name,lon,lat\n\x81 ,139.7,35.6\n",
            "壊れているか、読めない内容を含んでいます。\n2 行目が UTF-8 のテキストではなく、表は "
            "CP932（Shift_JIS）や UTF-16 のテキストでもありません。表を「CSV UTF-8」で保存"
            "してください"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

// As for a memory-point file: the file layer's reason, then the file named.
TEST_F(ImportTest, AMissingDocumentIsToldByItsCauseAndNamed) {
  Convert("missing.gpx", "missing.pmf");
  // The second message is NotRead without its trailing newline, since no reason follows it.
  const std::vector<ShownMessage> expected{
      {Sjis("ファイルが見つかりませんでした。"), std::nullopt, MessageIcon::Exclamation},
      {NotRead("missing.gpx").substr(0, NotRead("missing.gpx").size() - 1), "ERROR",
       MessageIcon::None}};
  EXPECT_EQ(face_.messages, expected);
  EXPECT_TRUE(folder_.Listing().empty());
  EXPECT_TRUE(StillOpen());
}

TEST_F(ImportTest, ADocumentWithoutAPointWritesNothing) {
  // The only point is out of range, so nothing is written; the error names the file and counts the
  // skipped point.
  WriteAllBytes(folder_ / "far.geojson", Collection({Feature("far away", 10.0)}));
  Convert("far.geojson", "far.pmf");
  const std::vector<ShownMessage> expected{
      {Sjis("ファイル ") + Path("far.geojson") +
           Sjis(" には変換できる地点がありません。\n読み飛ばした地点: 1 個"),
       "ERROR", MessageIcon::Exclamation}};
  EXPECT_EQ(face_.messages, expected);
  EXPECT_EQ(folder_.Listing(), std::vector<std::string>{"far.geojson"});
  EXPECT_TRUE(StillOpen());
}

// A point file read back names itself as its derived output, or the output reaches it under
// another name: the conversion is refused before anything is read, and the file is as it was.
TEST_F(ImportTest, APointFileIsNeverReplacedByItsOwnPoints) {
  const std::string original = Sjis("登録ポイント") + "\r\n";
  WriteAllBytes(folder_ / "old.pmf", original);
  std::filesystem::create_directory(folder_ / "sub");
  std::filesystem::create_hard_link(folder_ / "old.pmf", folder_ / "linked.pmf");
  // The output reaches the input through the same name, through a ".." step and through a hard
  // link.
  std::vector<std::pair<std::string, std::string>> names{
      {"old.pmf", "old.pmf"}, {"old.pmf", "sub/../old.pmf"}, {"linked.pmf", "old.pmf"}};
  // Under the Windows rules the case of a letter and the kind of separator name no other file.
  if (kNativePathStyle == PathStyle::Windows) {
    names.insert(names.end(), {{"OLD.PMF", "old.pmf"}, {"old.pmf", "sub\\..\\old.pmf"}});
  }
  for (const auto& [input, output] : names) {
    // Messages are cleared each round so each refusal is compared alone; read_opens and
    // replace_opens are not cleared, so they stay empty across every round.
    face_.messages.clear();
    const GivenName dropped = quorvane::NativeName(Path(input));
    // The drop sets the input path as the behaviour stores it; the typed output then replaces the
    // derived one.
    behaviour_.OnDropFiles(std::span(&dropped, 1));
    face_.Type(PathField::Output, Path(output));
    behaviour_.OnConvert();
    const std::vector<ShownMessage> refused{
        {Sjis("出力ファイルが入力ファイルと同じです。\n"
              "入力ファイルを上書きしないよう、別の出力ファイル名を指定して下さい。"),
         "Error", MessageIcon::Exclamation}};
    EXPECT_EQ(face_.messages, refused) << input;
    EXPECT_EQ(face_.Focus(), PathField::Output);
    EXPECT_TRUE(files_.read_opens.empty());
    EXPECT_TRUE(files_.replace_opens.empty());
    EXPECT_TRUE(StillOpen());
  }
  // After all rounds both names still hold the original bytes, so neither was opened for
  // replacing.
  EXPECT_EQ(ReadAllBytes(folder_ / "old.pmf"),
            std::vector<unsigned char>(original.begin(), original.end()));
  EXPECT_EQ(ReadAllBytes(folder_ / "linked.pmf"),
            std::vector<unsigned char>(original.begin(), original.end()));
}

}  // namespace
}  // namespace quorvane::test_support
