// The convert command: the values it takes, its reaction to each result of the run, and the
// messages the user sees.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "behaviour_fixture.h"
#include "support/cp932_literal.h"
#include "support/temp_folder.h"
#include "support/worked_example.h"

namespace quorvane::test_support {
namespace {

// The point file of the worked example's point converted with this icon and sound code.
std::vector<unsigned char> TokyoTowerPointFile(const std::string& icon, const std::string& code) {
  // Any code other than FFFF counts as a sound, and two later fields switch on it: for example
  // "00DC" gives "#01" and "#0300", while "FFFF" gives "#00" and "#0000".
  const bool sound = code != "FFFF";
  // Icon, two "#00" fields and two fixed numeric fields of the worked example, in the order the
  // writer emits them; each field is '#'-prefixed and tab-terminated.
  std::string line = "#" + icon + "\t#00\t#00\t#13941302\t#03539291\t";
  // Four identical "#0800" fields follow, so the sound code lands at field index 9 of the line.
  for (int i = 0; i < 4; ++i) line += "#0800\t";
  // The name field carries the CP932 bytes of the point name, and the line ends with CR LF as the
  // writer produces it.
  line += "#" + code + "\t#" + (sound ? "01" : "00") + "\t#05\t#" + Sjis("東京タワー") +
          "\t#00\t#00\t#" + (sound ? "0300" : "0000") + "\t#\t#\t#\t#\t#" + Sjis("ﾄｳｷｮｳ") +
          "\t#20240105093005\t#01\t#0123456789\t#B4\r\n";
  // A header line then exactly one point line, returned as raw bytes so it compares directly with
  // ReadAllBytes of the written file.
  const std::string file = Sjis("登録ポイント") + "\r\n" + line;
  return {file.begin(), file.end()};
}

// The message expected after a successful memory-point conversion: text, caption and no icon.
ShownMessage Completion() {
  return {Sjis("変換が終了しました。\nOKボタンを押して下さい。"), Sjis("終了"), MessageIcon::None};
}

// Each test starts the behaviour through Start(); the folder gives every test its own place for
// input and output files.
class ConvertTest : public BehaviourTest {
 protected:
  void SetUp() override { Start(); }
  // Joins a bare file name to the test's temporary folder, so every written path stays inside it.
  std::string Path(const char* name) const { return (folder_ / name).string(); }
  // The dialog counts as open until the face has recorded a close after conversion.
  bool StillOpen() const { return face_.closed_converted == 0; }

  TempFolder folder_;
};

TEST_F(ConvertTest, TheWorkedExampleMatchesItsPointFile) {
  // Pins the helper to the fixed expected bytes for icon 05 and code 00DC, so later comparisons
  // built with other values rest on a checked layout.
  EXPECT_EQ(TokyoTowerPointFile("05", "00DC"), kTokyoTowerPointFile);
}

// name only labels the case in output and test names; input and output are typed into the two
// fields.
struct InputMismatchCase {
  const char* name;
  std::string input;
  std::string output;
};

// Lets gtest print the case by its name instead of dumping the struct's bytes on failure.
void PrintTo(const InputMismatchCase& c, std::ostream* out) {
  *out << c.name;
}

class InputOfAnotherTypeTest : public ConvertTest,
                               public testing::WithParamInterface<InputMismatchCase> {};

// An input that does not end in .mem (including an empty one) moves focus to the input field and
// leaves everything else untouched: no message, no read, output text kept, dialog open.
TEST_P(InputOfAnotherTypeTest, SelectsTheInputFieldAndChangesNothingElse) {
  face_.Type(PathField::Input, GetParam().input);
  face_.Type(PathField::Output, GetParam().output);
  // The output is focused first so the test can see focus move to the input field.
  face_.FocusWholeText(PathField::Output);
  behaviour_.OnConvert();
  EXPECT_EQ(face_.Focus(), PathField::Input);
  EXPECT_EQ(face_.output_field.native, GetParam().output);
  EXPECT_TRUE(face_.messages.empty());
  EXPECT_TRUE(files_.read_opens.empty());
  EXPECT_TRUE(StillOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InputOfAnotherTypeTest,
    testing::Values(InputMismatchCase{"Txt", "/data/route.txt", "/out/x.pmf"},
                    InputMismatchCase{"BothEmpty", "", ""},
                    InputMismatchCase{"TrailingBlank", "route.mem ", "route.pmf"}),
    [](const testing::TestParamInfo<InputMismatchCase>& info) { return info.param.name; });

class OutputOfAnotherTypeTest : public ConvertTest,
                                public testing::WithParamInterface<std::string> {};

// With a usable .mem input and an output that is empty or not .pmf, one press only derives the
// output by replacing the extension, remembers the input's folder for both dialogs and selects the
// output; nothing is read yet.
TEST_P(OutputOfAnotherTypeTest, IsDerivedAndSelected) {
  face_.Type(PathField::Input, "/data/route.mem");
  face_.Type(PathField::Output, GetParam());
  face_.FocusWholeText(PathField::Input);
  behaviour_.OnConvert();
  EXPECT_EQ(face_.output_field.native, "/data/route.pmf");
  EXPECT_EQ(face_.input_field.native, "/data/route.mem");
  EXPECT_EQ(face_.Focus(), PathField::Output);
  // The remembered folder keeps its trailing separator: "/data/route.mem" gives "/data/".
  EXPECT_EQ(behaviour_.RememberedInputFolder(), "/data/");
  EXPECT_EQ(behaviour_.RememberedOutputFolder(), "/data/");
  EXPECT_TRUE(face_.messages.empty());
  EXPECT_TRUE(files_.read_opens.empty());
  EXPECT_TRUE(StillOpen());
}

INSTANTIATE_TEST_SUITE_P(Cases, OutputOfAnotherTypeTest,
                         testing::Values(std::string(), std::string("/out/route.txt")));

// The first press only derives route.pmf; the second press converts. With no icon or sound chosen,
// the file matches icon "01" and code "FFFF".
TEST_F(ConvertTest, TheConvertCommandAfterARepairedOutputConverts) {
  TokyoTowerImage().WriteTo(folder_ / "route.mem");
  face_.Type(PathField::Input, Path("route.mem"));
  behaviour_.OnConvert();
  EXPECT_EQ(face_.output_field.native, Path("route.pmf"));
  behaviour_.OnConvert();
  EXPECT_EQ(face_.messages, std::vector<ShownMessage>{Completion()});
  EXPECT_EQ(face_.closed_converted, 1);
  EXPECT_EQ(ReadAllBytes(folder_ / "route.pmf"), TokyoTowerPointFile("01", "FFFF"));
}

// A missing input gives two messages in order: the file layer's cause with an exclamation and no
// caption, then the file named under "ERROR". Both fields and both stored paths keep their values.
TEST_F(ConvertTest, AMissingInputShowsBothMessagesAndKeepsEveryValue) {
  const std::string missing = Path("missing.mem");
  face_.Type(PathField::Input, missing);
  face_.Type(PathField::Output, Path("out.pmf"));
  behaviour_.OnConvert();
  const std::vector<ShownMessage> expected{
      {Sjis("ファイルが見つかりませんでした。"), std::nullopt, MessageIcon::Exclamation},
      {Sjis("ファイル ") + missing + Sjis(" の読み込みに失敗しました"), "ERROR",
       MessageIcon::None}};
  EXPECT_EQ(face_.messages, expected);
  EXPECT_TRUE(StillOpen());
  EXPECT_EQ(face_.input_field.native, missing);
  EXPECT_EQ(face_.output_field.native, Path("out.pmf"));
  EXPECT_EQ(behaviour_.InputPath(), missing);
  EXPECT_EQ(behaviour_.OutputPath(), Path("out.pmf"));
}

// A replace-open failure shows only its cause; the read failure message is not added after it.
TEST_F(ConvertTest, AnOutputThatCannotBeOpenedShowsOnlyItsMessageAndTheCommandCanBeGivenAgain) {
  TokyoTowerImage().WriteTo(folder_ / "route.mem");
  files_.fail_replace_open = OpenFailureCause::SharingViolation;
  face_.Type(PathField::Input, Path("route.mem"));
  face_.Type(PathField::Output, Path("route.pmf"));
  behaviour_.OnConvert();
  const std::vector<ShownMessage> sharing{
      {Sjis("ファイルの共有違反です"), std::nullopt, MessageIcon::Exclamation}};
  EXPECT_EQ(face_.messages, sharing);
  EXPECT_TRUE(StillOpen());

  // The same values again read the input again and now convert.
  files_.fail_replace_open.reset();
  // Pressing again with the same values repeats the whole run, so the input is opened a second
  // time and the completion becomes the second message.
  behaviour_.OnConvert();
  EXPECT_EQ(files_.read_opens.size(), 2u);
  EXPECT_EQ(face_.messages.size(), 2u);
  EXPECT_EQ(face_.closed_converted, 1);
}

// What reaches the point file from the icon spin and the sound list.
struct ValuesCase {
  // Labels the case in test names and failure output.
  const char* name;
  // Value set on the icon spin before converting.
  int icon_position;
  // Row picked in the sound list and reported to the behaviour.
  int picked_row;
  std::optional<std::string> typed_sound;  // typed into the combo after picking; none: nothing
  int selected_after_typing;               // the list's selection once text was typed
  // Expected two-digit icon field of the written point line.
  std::string icon;
  // Expected sound code field of the written point line.
  std::string code;
};

void PrintTo(const ValuesCase& c, std::ostream* out) {
  *out << c.name;
}

class ConversionValuesTest : public ConvertTest, public testing::WithParamInterface<ValuesCase> {};

// The order matters: the row is picked on the face and also reported through OnSoundRowSelected,
// since the behaviour remembers a row only through that call. Typing happens afterwards and only
// overrides the combo text and selection.
TEST_P(ConversionValuesTest, WriteThePointFileAndClose) {
  const ValuesCase& c = GetParam();
  TokyoTowerImage().WriteTo(folder_ / "POINTS.MEM");
  face_.Type(PathField::Input, Path("POINTS.MEM"));
  face_.Type(PathField::Output, Path("points.pmf"));
  face_.icon_position = c.icon_position;
  face_.Pick(c.picked_row);
  behaviour_.OnSoundRowSelected(c.picked_row);
  // -1 for selected_after_typing stands for no selected row, as a platform list reports it.
  if (c.typed_sound) {
    face_.sound_text = Sjis(*c.typed_sound);
    face_.selected_sound_row = c.selected_after_typing;
  }

  behaviour_.OnConvert();

  EXPECT_EQ(face_.messages, std::vector<ShownMessage>{Completion()});
  EXPECT_EQ(face_.closed_converted, 1);
  EXPECT_EQ(ReadAllBytes(folder_ / "points.pmf"), TokyoTowerPointFile(c.icon, c.code));
}

// Row 3 gives 00DC and row 64 gives 00C4. A typed name that is in the list gives that row's code
// whatever is selected (ベル音 gives 0004). Text that names no row falls back to the last reported
// row (64, so 00C4).
INSTANTIATE_TEST_SUITE_P(
    Cases, ConversionValuesTest,
    testing::Values(
        ValuesCase{"Icon5RoadSurface", 5, 3, std::nullopt, 3, "05", "00DC"},
        ValuesCase{"Icon31Mambo", 31, 64, std::nullopt, 64, "31", "00C4"},
        // Qt keeps the row selected while the text is typed, Win32 selects none: the same rule.
        ValuesCase{"ATypedNamePicksItsRowWithTheOldRowStillSelected", 1, 0, "ベル音", 0, "01",
                   "0004"},
        ValuesCase{"ATypedNamePicksItsRowWithNoneSelected", 1, 0, "ベル音", -1, "01", "0004"},
        ValuesCase{"OtherTypedTextKeepsTheRowSelectedLast", 1, 64, "ベル", 64, "01", "00C4"},
        ValuesCase{"OtherTypedTextWithNoneSelected", 1, 64, "ベル", -1, "01", "00C4"}),
    [](const testing::TestParamInfo<ValuesCase>& info) { return info.param.name; });

// Combo text with no CP932 form, together with no selection, still converts, using the last
// reported row 3 and so code 00DC.
TEST_F(ConvertTest, ComboTextWithoutACp932FormKeepsTheRowSelectedLast) {
  TokyoTowerImage().WriteTo(folder_ / "p.mem");
  face_.Type(PathField::Input, Path("p.mem"));
  face_.Type(PathField::Output, Path("p.pmf"));
  face_.Pick(3);
  behaviour_.OnSoundRowSelected(3);
  face_.sound_text.reset();
  face_.selected_sound_row = -1;
  behaviour_.OnConvert();
  EXPECT_EQ(ReadAllBytes(folder_ / "p.pmf"), TokyoTowerPointFile("01", "00DC"));
}

// Only rows inside the list are kept: 7 is remembered, then -1 and 65 are ignored. Row 64 is
// accepted in the cases above.
TEST_F(ConvertTest, NoRowOutsideTheListIsRemembered) {
  behaviour_.OnSoundRowSelected(7);
  behaviour_.OnSoundRowSelected(-1);
  behaviour_.OnSoundRowSelected(65);
  EXPECT_EQ(behaviour_.LastSoundRow(), 7);
}

// A name that has no native form is refused before anything is read, naming it, and its field
// is selected for retyping.
TEST_F(ConvertTest, AFieldWithoutANativeNameIsRefusedBeforeAnythingIsRead) {
  // Both fields are checked in one body, so the face is reset at the top of each round; read_opens
  // is not reset, so an empty list proves neither round read anything.
  for (const PathField field : {PathField::Input, PathField::Output}) {
    RecordingFace& face = face_;
    face.unusable_names.clear();
    face.Type(PathField::Input, "/data/in.mem");
    face.Type(PathField::Output, "/data/out.pmf");
    (field == PathField::Input ? face.input_field : face.output_field) =
        Unusable("/data/caf\u00e9.mem");
    behaviour_.OnConvert();
    EXPECT_EQ(face.unusable_names, std::vector<std::string>{"/data/caf\u00e9.mem"});
    EXPECT_TRUE(files_.read_opens.empty());
    // The behaviour took neither name, so its stored input path stays empty.
    EXPECT_EQ(behaviour_.InputPath(), "");
    EXPECT_EQ(face.Focus(), field);
    EXPECT_TRUE(StillOpen());
  }
}

}  // namespace
}  // namespace quorvane::test_support
