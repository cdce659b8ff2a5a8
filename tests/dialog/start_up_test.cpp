// The dialog as it opens: what it shows and what it makes of the command line.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "behaviour_fixture.h"
#include "conversion/voice_guidance_table.h"
#include "support/cp932_literal.h"

namespace quorvane::test_support {
namespace {

using StartUpTest = BehaviourTest;

TEST_F(StartUpTest, WithoutArgumentsTheFieldsAreEmptyAndTheInputFieldHasTheFocus) {
  Start();
  EXPECT_EQ(face_.input_field.native, "");
  EXPECT_EQ(face_.output_field.native, "");
  EXPECT_EQ(behaviour_.InputPath(), "");
  EXPECT_EQ(behaviour_.OutputPath(), "");
  EXPECT_EQ(face_.Focus(), PathField::Input);
  // With no path given, both remembered folders stay at the fixture's kCurrentFolder.
  EXPECT_EQ(behaviour_.RememberedInputFolder(), kCurrentFolder);
  EXPECT_EQ(behaviour_.RememberedOutputFolder(), kCurrentFolder);
  EXPECT_TRUE(face_.messages.empty());
  EXPECT_TRUE(face_.unusable_names.empty());
}

TEST_F(StartUpTest, TheWindowShowsTheTitleTheRelabelledGroupBoxesTheSoundsAndTheIconRange) {
  Start();
  EXPECT_EQ(face_.title, "Quorvane");
  EXPECT_EQ(face_.input_label, Sjis("入力　ファイル名（.mem）"));
  EXPECT_EQ(face_.output_label, Sjis("出力　ファイル名（.pmf）"));

  // ASSERT stops the test here, so the loop below never indexes past sound_names.
  ASSERT_EQ(face_.sound_names.size(), std::size_t{kVoiceGuidanceRows});
  for (int row = 0; row < kVoiceGuidanceRows; ++row) {
    EXPECT_EQ(face_.sound_names[row], VoiceGuidanceTable()[row].name.cp932) << row;
  }
  EXPECT_EQ(face_.selected_sound_row, 0);
  // The combo text follows row 0 because SetSoundNames goes through Pick.
  EXPECT_EQ(face_.sound_text, Sjis("設定なし"));
  EXPECT_EQ(behaviour_.LastSoundRow(), 0);

  // The expected range and position are fixed values the behaviour must hand to SetIconRange.
  EXPECT_EQ(face_.icon_first, 1);
  EXPECT_EQ(face_.icon_last, 31);
  EXPECT_EQ(face_.icon_position, 1);
}

// Names are written readably and used in their native form (CP932 serves both platforms).
struct CommandLineCase {
  const char* name;
  std::vector<std::string> words;  // as the platform splits them, quotes taken off
  std::string input;
  std::string output;
  // Expected remembered folder for both fields; empty when the input has no folder part, as in the
  // Comma and notes.txt cases.
  std::string folder;
};

// Lets gtest print a failing case by its name rather than by its bytes.
void PrintTo(const CommandLineCase& c, std::ostream* out) {
  *out << c.name;
}

class CommandLineTest : public BehaviourTest,
                        public testing::WithParamInterface<CommandLineCase> {};

TEST_P(CommandLineTest, GivesTheInputAndTheDerivedOutput) {
  const CommandLineCase& c = GetParam();
  std::vector<std::string> words;
  // Words are written readably and converted with Sjis first, so the behaviour receives native
  // CP932 as the platform would pass it.
  for (const std::string& word : c.words) words.push_back(Sjis(word));
  Start(NativeName(JoinArguments(words)));
  EXPECT_EQ(behaviour_.InputPath(), Sjis(c.input));
  EXPECT_EQ(behaviour_.OutputPath(), Sjis(c.output));
  EXPECT_EQ(face_.input_field.native, Sjis(c.input));
  EXPECT_EQ(face_.output_field.native, Sjis(c.output));
  EXPECT_EQ(behaviour_.RememberedInputFolder(), Sjis(c.folder));
  EXPECT_EQ(behaviour_.RememberedOutputFolder(), Sjis(c.folder));
  // A given input leaves the focus where the window puts it when it opens (the input field).
  EXPECT_TRUE(face_.focus_moves.empty());
  EXPECT_TRUE(face_.messages.empty());
}

// The blank makes JoinArguments quote this path, matching a quoted shell argument; the unquoted
// case gives the same path as two words.
const std::string kMyPoints = "/data/my points.mem";

// The lambda names each instance after its case, so every name must be unique and contain only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineTest,
    testing::Values(
        // The shell takes the quotes off a quoted path.
        CommandLineCase{
            "QuotedPathWithABlank", {kMyPoints}, kMyPoints, "/data/my points.pmf", "/data/"},
        CommandLineCase{"TheSamePathUnquoted",
                        {"/data/my", "points.mem"},
                        kMyPoints,
                        "/data/my points.pmf",
                        "/data/"},
        CommandLineCase{"ASecondQuotedPathIsIgnored",
                        {kMyPoints, "/out/other file.pmf"},
                        kMyPoints,
                        "/data/my points.pmf",
                        "/data/"},
        CommandLineCase{"Comma", {"a.mem,b.pmf"}, "a.mem", "a.pmf", ""},
        CommandLineCase{"JapaneseFolder",
                        {"/home/user/地点データ/東京.MEM"},
                        "/home/user/地点データ/東京.MEM",
                        "/home/user/地点データ/東京.pmf",
                        "/home/user/地点データ/"},
        CommandLineCase{"NotAMemFileIsTakenAsItIs", {"notes.txt"}, "notes.txt", "notes.pmf", ""},
        // A long argument is kept whole rather than cut into the name of another file.
        CommandLineCase{"LongArgumentKeptWhole",
                        {std::string(254, 'a') + "東.mem"},
                        std::string(254, 'a') + "東.mem",
                        std::string(254, 'a') + "東.pmf",
                        ""}),
    [](const testing::TestParamInfo<CommandLineCase>& info) { return info.param.name; });

TEST_F(StartUpTest, OnlyDelimitersLeaveBothPathsEmpty) {
  // The single word is a quote, a comma and a quote; it has no blank, so it passes unquoted and
  // leaves no path on either side.
  Start(NativeName(JoinArguments(std::vector<std::string>{"\",\""})));
  EXPECT_EQ(behaviour_.InputPath(), "");
  EXPECT_EQ(behaviour_.OutputPath(), "");
  EXPECT_EQ(behaviour_.RememberedInputFolder(), kCurrentFolder);
  EXPECT_EQ(face_.Focus(), PathField::Input);
}

TEST_F(StartUpTest, ACommandLineWithoutANativeFormIsRefusedWithAMessageNamingIt) {
  // Unusable gives a name with no native form; the test expects its written UTF-8 text to reach
  // TellUnusableName unchanged.
  Start(Unusable("C:\\data\\caf\u00e9\U0001F600.mem"));
  EXPECT_EQ(face_.unusable_names, std::vector<std::string>{"C:\\data\\caf\u00e9\U0001F600.mem"});
  EXPECT_EQ(behaviour_.InputPath(), "");
  EXPECT_EQ(face_.input_field.native, "");
  EXPECT_EQ(face_.Focus(), PathField::Input);
}

TEST(JoinArgumentsTest, QuotesOnlyTheWordsWithABlank) {
  EXPECT_EQ(JoinArguments(std::vector<std::string>{}), "");
  // Example: "a b", "c", "d e" become "a b" quoted, c bare and "d e" quoted, joined by single
  // blanks; no words give an empty string.
  EXPECT_EQ(JoinArguments(std::vector<std::string>{"a b", "c", "d e"}), "\"a b\" c \"d e\"");
}

}  // namespace
}  // namespace quorvane::test_support
