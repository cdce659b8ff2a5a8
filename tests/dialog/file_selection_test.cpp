// Choosing files in the file dialogs and dropping files on the window.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "behaviour_fixture.h"
#include "support/cp932_literal.h"

namespace quorvane::test_support {
namespace {

// Focus moves made while starting are cleared, so focus_moves holds only the moves of the call
// under test.
class FileSelectionTest : public BehaviourTest {
 protected:
  void SetUp() override {
    Start();
    face_.focus_moves.clear();
  }
};

// Before any choice the open dialog starts in kCurrentFolder, with three filters, default
// extension mem, no overwrite prompt and no need for the folder to exist.
TEST_F(FileSelectionTest, BrowseInputAsksWithTheInputTitleFiltersAndFolder) {
  behaviour_.OnBrowseInput();
  // ASSERT stops the test before requests[0] is read if no dialog was asked for.
  ASSERT_EQ(face_.requests.size(), 1u);
  const FileNameRequest& request = face_.requests[0];
  EXPECT_EQ(request.kind, FileDialogKind::Open);
  EXPECT_EQ(request.title, Sjis("入力 ファイル指定"));
  ASSERT_EQ(request.filters.size(), 3u);
  // The one format serves both dialogs, so the input's filter also says 出力.
  EXPECT_EQ(request.filters[0].display, Sjis("出力 ファイル (*.mem)"));
  EXPECT_EQ(request.filters[0].pattern, "*.mem");
  // The documents points are brought in from.
  EXPECT_EQ(request.filters[1].display,
            Sjis("地点データ (*.geojson;*.json;*.gpx;*.kml;*.kmz;*.csv;*.tsv;*.pmf)"));
  // One filter may hold several patterns joined by ';'.
  EXPECT_EQ(request.filters[1].pattern, "*.geojson;*.json;*.gpx;*.kml;*.kmz;*.csv;*.tsv;*.pmf");
  EXPECT_EQ(request.filters[2].display, Sjis("すべてのファイル (*.*)"));
  EXPECT_EQ(request.filters[2].pattern, "*.*");
  // The default extension is given without its dot.
  EXPECT_EQ(request.default_extension, "mem");
  EXPECT_EQ(request.initial_folder, kCurrentFolder);
  EXPECT_FALSE(request.confirm_overwrite);
  EXPECT_FALSE(request.folder_must_exist);
}

// A queued answer is consumed by the next dialog. The chosen input sets both fields and both
// stored paths, with the output derived by swapping only the extension ("POINTS.mem" gives
// "POINTS.pmf"), and focus moves to the output.
TEST_F(FileSelectionTest, AChosenInputSetsBothFieldsAndTheFoldersAndSelectsTheOutput) {
  const std::string folder = Sjis("/home/user/地点/");
  face_.answers.push_back(NativeName(folder + "POINTS.mem"));
  behaviour_.OnBrowseInput();
  EXPECT_EQ(face_.input_field.native, folder + "POINTS.mem");
  EXPECT_EQ(face_.output_field.native, folder + "POINTS.pmf");
  EXPECT_EQ(behaviour_.InputPath(), folder + "POINTS.mem");
  EXPECT_EQ(behaviour_.OutputPath(), folder + "POINTS.pmf");
  EXPECT_EQ(behaviour_.RememberedInputFolder(), folder);
  EXPECT_EQ(behaviour_.RememberedOutputFolder(), folder);
  EXPECT_EQ(face_.Focus(), PathField::Output);

  // Both dialogs now start in that folder.
  behaviour_.OnBrowseInput();
  behaviour_.OnBrowseOutput();
  // The first request plus one from each of the two new presses makes three; indexes 1 and 2 are
  // the new ones.
  ASSERT_EQ(face_.requests.size(), 3u);
  EXPECT_EQ(face_.requests[1].initial_folder, folder);
  EXPECT_EQ(face_.requests[2].initial_folder, folder);
}

// No answer is queued, so the dialog is cancelled. The typed text stays in the fields, but the
// behaviour's input path is still empty because no command has taken it.
TEST_F(FileSelectionTest, CancellingTheInputDialogChangesNothingAndSelectsTheInput) {
  face_.Type(PathField::Input, "typed.mem");
  face_.Type(PathField::Output, "typed.pmf");
  behaviour_.OnBrowseInput();
  EXPECT_EQ(face_.input_field.native, "typed.mem");
  EXPECT_EQ(face_.output_field.native, "typed.pmf");
  EXPECT_EQ(behaviour_.InputPath(), "");
  EXPECT_EQ(behaviour_.RememberedInputFolder(), kCurrentFolder);
  EXPECT_EQ(face_.Focus(), PathField::Input);
}

// Names are kept whole, however long: the file system is the one to refuse a name.
TEST_F(FileSelectionTest, ALongChosenNameIsKeptWhole) {
  // A 300-character folder name is not shortened in either field or in the remembered folder.
  const std::string folder = "/" + std::string(300, 'a') + "/";
  face_.answers.push_back(NativeName(folder + "points.mem"));
  behaviour_.OnBrowseInput();
  EXPECT_EQ(face_.input_field.native, folder + "points.mem");
  EXPECT_EQ(face_.output_field.native, folder + "points.pmf");
  EXPECT_EQ(behaviour_.RememberedInputFolder(), folder);
}

// The save dialog differs from the open dialog: two filters, default extension pmf, and both the
// overwrite prompt and the existing-folder check switched on.
TEST_F(FileSelectionTest, BrowseOutputAsksForASaveWithOverwriteCheck) {
  behaviour_.OnBrowseOutput();
  ASSERT_EQ(face_.requests.size(), 1u);
  const FileNameRequest& request = face_.requests[0];
  EXPECT_EQ(request.kind, FileDialogKind::Save);
  EXPECT_EQ(request.title, Sjis("出力 ファイル指定"));
  ASSERT_EQ(request.filters.size(), 2u);
  EXPECT_EQ(request.filters[0].display, Sjis("出力 ファイル (*.pmf)"));
  EXPECT_EQ(request.filters[0].pattern, "*.pmf");
  EXPECT_EQ(request.filters[1].display, Sjis("すべてのファイル (*.*)"));
  EXPECT_EQ(request.filters[1].pattern, "*.*");
  EXPECT_EQ(request.default_extension, "pmf");
  EXPECT_EQ(request.initial_folder, kCurrentFolder);
  EXPECT_TRUE(request.confirm_overwrite);
  EXPECT_TRUE(request.folder_must_exist);
}

// Typed text in the input field survives choosing an output file, and the output dialog's
// folder becomes that input's folder.
TEST_F(FileSelectionTest, ChoosingAnOutputKeepsTheTypedInput) {
  face_.Type(PathField::Input, "/typed/in.mem");
  face_.answers.push_back(NativeName("/out/chosen.pmf"));
  behaviour_.OnBrowseOutput();
  EXPECT_EQ(face_.input_field.native, "/typed/in.mem");
  EXPECT_EQ(face_.output_field.native, "/out/chosen.pmf");
  EXPECT_EQ(behaviour_.InputPath(), "/typed/in.mem");
  EXPECT_EQ(behaviour_.OutputPath(), "/out/chosen.pmf");
  // The output dialog's remembered folder comes from the typed input ("/typed/"), not from the
  // chosen file's folder "/out/"; the input's remembered folder is left as it was.
  EXPECT_EQ(behaviour_.RememberedOutputFolder(), "/typed/");
  EXPECT_EQ(behaviour_.RememberedInputFolder(), kCurrentFolder);
  EXPECT_EQ(face_.Focus(), PathField::Output);
}

// Cancelling leaves both texts as typed and the output path empty, and moves focus to the output
// even though the input was focused before.
TEST_F(FileSelectionTest, CancellingTheOutputDialogChangesNothingAndSelectsTheOutput) {
  face_.Type(PathField::Input, "typed.mem");
  face_.Type(PathField::Output, "typed.pmf");
  face_.FocusWholeText(PathField::Input);
  behaviour_.OnBrowseOutput();
  EXPECT_EQ(face_.input_field.native, "typed.mem");
  EXPECT_EQ(face_.output_field.native, "typed.pmf");
  EXPECT_EQ(behaviour_.OutputPath(), "");
  EXPECT_EQ(behaviour_.RememberedOutputFolder(), kCurrentFolder);
  EXPECT_EQ(face_.Focus(), PathField::Output);
}

// A chosen name that has no native form is named in a message and counts as a cancel.
TEST_F(FileSelectionTest, AChosenNameWithoutANativeFormIsRefusedLikeACancel) {
  // An unusable chosen name is reported through unusable_names and treated as a cancel of that
  // dialog, for the input dialog first and then for the output dialog.
  face_.Type(PathField::Input, "typed.mem");
  face_.answers.push_back(Unusable("/data/caf\u00e9.mem"));
  behaviour_.OnBrowseInput();
  EXPECT_EQ(face_.unusable_names, std::vector<std::string>{"/data/caf\u00e9.mem"});
  EXPECT_EQ(face_.input_field.native, "typed.mem");
  EXPECT_EQ(face_.Focus(), PathField::Input);

  face_.answers.push_back(Unusable("/data/caf\u00e9.pmf"));
  behaviour_.OnBrowseOutput();
  // Each refused choice adds one entry, so two in total after both dialogs.
  EXPECT_EQ(face_.unusable_names.size(), 2u);
  EXPECT_EQ(behaviour_.OutputPath(), "");
  EXPECT_EQ(face_.output_field.native, "");
  EXPECT_EQ(face_.Focus(), PathField::Output);
}

// An output chosen while the input field holds a name without a native form is not taken: the
// input field is selected for retyping.
TEST_F(FileSelectionTest, AChosenOutputWaitsForAUsableInput) {
  // The output dialog also reads the input field. When that field has no native form, its name is
  // reported once, the chosen output is dropped and focus goes to the input.
  face_.input_field = Unusable("/data/caf\u00e9.mem");
  face_.answers.push_back(NativeName("/out/chosen.pmf"));
  behaviour_.OnBrowseOutput();
  EXPECT_EQ(face_.unusable_names.size(), 1u);
  EXPECT_EQ(behaviour_.OutputPath(), "");
  EXPECT_EQ(face_.output_field.native, "");
  EXPECT_EQ(face_.Focus(), PathField::Input);
}

// files are written readably and passed through Sjis in the test; input, output and folder are the
// expected results, with folder expected for both remembered folders.
struct DropCase {
  const char* name;
  std::vector<std::string> files;  // written readably
  std::string input;
  std::string output;
  std::string folder;
};

void PrintTo(const DropCase& c, std::ostream* out) {
  *out << c.name;
}

class RightTypeDropTest : public FileSelectionTest, public testing::WithParamInterface<DropCase> {};

// A drop of an accepted type fills both fields and stored paths directly: no message is shown and
// focus does not move.
TEST_P(RightTypeDropTest, SetsBothFieldsAndTheFolders) {
  const DropCase& c = GetParam();
  std::vector<GivenName> names;
  // Each readable name is converted to CP932 bytes and wrapped as a native name, as a drop would
  // deliver it.
  for (const std::string& file : c.files) names.push_back(NativeName(Sjis(file)));
  behaviour_.OnDropFiles(names);
  EXPECT_EQ(face_.input_field.native, Sjis(c.input));
  EXPECT_EQ(face_.output_field.native, Sjis(c.output));
  EXPECT_EQ(behaviour_.InputPath(), Sjis(c.input));
  EXPECT_EQ(behaviour_.OutputPath(), Sjis(c.output));
  EXPECT_EQ(behaviour_.RememberedInputFolder(), Sjis(c.folder));
  EXPECT_EQ(behaviour_.RememberedOutputFolder(), Sjis(c.folder));
  EXPECT_TRUE(face_.messages.empty());
  EXPECT_TRUE(face_.focus_moves.empty());
}

// Only the last dropped name counts, even when an earlier one has another type (two.txt is passed
// over). The extension test ignores case (.MEM, .Mem, .KML), and the derived output keeps the base
// name with a lower-case .pmf. Kmz and pmf are accepted here and refused only at conversion; a
// .pmf input derives its own name as the output.
INSTANTIATE_TEST_SUITE_P(
    Cases, RightTypeDropTest,
    testing::Values(
        DropCase{"UpperCaseExtension",
                 {"/data/route/POINTS.MEM"},
                 "/data/route/POINTS.MEM",
                 "/data/route/POINTS.pmf",
                 "/data/route/"},
        DropCase{"SeveralKeepTheLast",
                 {"/a/one.mem", "/a/two.txt", "/b/three.mem"},
                 "/b/three.mem",
                 "/b/three.pmf",
                 "/b/"},
        DropCase{"BlankInTheName",
                 {"/my data/my points.mem"},
                 "/my data/my points.mem",
                 "/my data/my points.pmf",
                 "/my data/"},
        DropCase{"JapaneseName",
                 {"/地点/東京タワー.Mem"},
                 "/地点/東京タワー.Mem",
                 "/地点/東京タワー.pmf",
                 "/地点/"},
        // Documents points are brought in from.
        DropCase{
            "Kml", {"/地図/My Places.KML"}, "/地図/My Places.KML", "/地図/My Places.pmf", "/地図/"},
        DropCase{
            "GpxAfterAMem", {"/a/one.mem", "/b/walk.gpx"}, "/b/walk.gpx", "/b/walk.pmf", "/b/"},
        // Refused when converted, with what to do instead.
        DropCase{"Kmz", {"/m/places.kmz"}, "/m/places.kmz", "/m/places.pmf", "/m/"},
        // Its own name, refused when converted.
        DropCase{"PointFile", {"/p/old.pmf"}, "/p/old.pmf", "/p/old.pmf", "/p/"}),
    [](const testing::TestParamInfo<DropCase>& info) { return info.param.name; });

// held_input is what the behaviour's stored input path must hold after the warning.
struct WrongDropCase {
  const char* name;
  std::vector<GivenName> files;
  std::string held_input;
};

void PrintTo(const WrongDropCase& c, std::ostream* out) {
  *out << c.name;
}

class WrongTypeDropTest : public FileSelectionTest,
                          public testing::WithParamInterface<WrongDropCase> {};

// A wrong type shows one warning captioned "Error" with an exclamation. The typed fields and the
// remembered folders stay, the output path stays empty, and the stored input path takes the last
// dropped name.
TEST_P(WrongTypeDropTest, WarnsAndLeavesTheFields) {
  const WrongDropCase& c = GetParam();
  face_.Type(PathField::Input, "keep.mem");
  face_.Type(PathField::Output, "keep.pmf");
  behaviour_.OnDropFiles(c.files);
  const std::vector<ShownMessage> warning{
      {Sjis("入力ファイルのファイルタイプが違います。\n拡張子[.mem]のファイルを選択して下さい。\n"
            "地点データ (*.geojson;*.json;*.gpx;*.kml;*.kmz;*.csv;*.tsv;*.pmf) も選択できます。"),
       "Error", MessageIcon::Exclamation}};
  EXPECT_EQ(face_.messages, warning);
  EXPECT_EQ(face_.input_field.native, "keep.mem");
  EXPECT_EQ(face_.output_field.native, "keep.pmf");
  EXPECT_EQ(behaviour_.InputPath(), c.held_input);
  EXPECT_EQ(behaviour_.OutputPath(), "");
  EXPECT_EQ(behaviour_.RememberedInputFolder(), kCurrentFolder);
  EXPECT_EQ(behaviour_.RememberedOutputFolder(), kCurrentFolder);
}

// Only the final extension of the last name is judged: "b.pmf.txt" and "points.mem.bak" are
// refused, and ".mem" in a folder name does not count. A comma ends the name, so "/a" is what is
// held. An empty drop holds "".
INSTANTIATE_TEST_SUITE_P(
    Cases, WrongTypeDropTest,
    testing::Values(
        WrongDropCase{"Txt", {NativeName("/data/points.txt")}, "/data/points.txt"},
        WrongDropCase{"TheLastOfSeveral",
                      {NativeName("/data/a.mem"), NativeName("/data/b.pmf.txt")},
                      "/data/b.pmf.txt"},
        WrongDropCase{"CommaCutsTheName", {NativeName("/a,b/points.mem")}, "/a"},
        WrongDropCase{"NoExtension", {NativeName("/data/points")}, "/data/points"},
        WrongDropCase{
            "ExtensionInAFolderNameOnly", {NativeName("/data.mem/points")}, "/data.mem/points"},
        WrongDropCase{"MemBak", {NativeName("/data/points.mem.bak")}, "/data/points.mem.bak"},
        // An earlier file is never looked at, even one without a native name.
        WrongDropCase{"AnEarlierUnusableNameIsIgnored",
                      {Unusable("/data/caf\u00e9.mem"), NativeName("/data/b.txt")},
                      "/data/b.txt"},
        WrongDropCase{"NoName", {}, ""}),
    [](const testing::TestParamInfo<WrongDropCase>& info) { return info.param.name; });

// When the last dropped name has no native form, it is named and no type warning appears. The
// stored input path stays empty, unlike a wrong-type drop, which stores the name.
TEST_F(FileSelectionTest, ALastDroppedNameWithoutANativeFormIsNamedAndNothingElseIsShown) {
  face_.Type(PathField::Input, "keep.mem");
  const std::vector<GivenName> names{NativeName("/data/a.mem"), Unusable("/data/caf\u00e9.mem")};
  behaviour_.OnDropFiles(names);
  EXPECT_EQ(face_.unusable_names, std::vector<std::string>{"/data/caf\u00e9.mem"});
  EXPECT_TRUE(face_.messages.empty());
  EXPECT_EQ(face_.input_field.native, "keep.mem");
  EXPECT_EQ(behaviour_.InputPath(), "");
  EXPECT_EQ(behaviour_.RememberedInputFolder(), kCurrentFolder);
}

// A '|' that is the second byte of a double-byte character (ポ is 0x83 0x7C) splits nothing.
TEST(FilterListTest, SplitsBetweenCharactersAndEndsAtTheDoubleBar) {
  // ParseFilterList reads display and pattern pairs separated by '|' and stops at "||", so the
  // pair after it is dropped.
  const std::vector<FileFilter> filters =
      ParseFilterList(Sjis("ポイント (*.pmf)|*.pmf|すべて|*.*||ignored|*.x"));
  ASSERT_EQ(filters.size(), 2u);
  EXPECT_EQ(filters[0].display, Sjis("ポイント (*.pmf)"));
  EXPECT_EQ(filters[0].pattern, "*.pmf");
  EXPECT_EQ(filters[1].display, Sjis("すべて"));
  EXPECT_EQ(filters[1].pattern, "*.*");
  // An empty list, or a display text without a pattern, yields no filter.
  EXPECT_TRUE(ParseFilterList("").empty());
  EXPECT_TRUE(ParseFilterList("a").empty());
}

}  // namespace
}  // namespace quorvane::test_support
