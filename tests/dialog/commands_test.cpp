// The About box from both menus; the dialog's values stay as they were.
#include <gtest/gtest.h>

#include <string>

#include "behaviour_fixture.h"
#include "dialog/converter_dialog_behaviour.h"
#include "text/japanese_text.h"

namespace quorvane::test_support {
namespace {

class CommandsTest : public BehaviourTest {
 protected:
  void SetUp() override { Start(NativeName("/data/route.mem")); }
  void ExpectTheValuesAsTheyWere() const {
    EXPECT_EQ(face_.input_field.native, "/data/route.mem");
    EXPECT_EQ(face_.output_field.native, "/data/route.pmf");
    EXPECT_EQ(behaviour_.InputPath(), "/data/route.mem");
    EXPECT_EQ(behaviour_.OutputPath(), "/data/route.pmf");
    EXPECT_TRUE(face_.focus_moves.empty());
    EXPECT_TRUE(face_.messages.empty());
  }
};

TEST_F(CommandsTest, VersionOpensTheAboutBox) {
  behaviour_.OnVersion();
  EXPECT_EQ(face_.about_boxes, 1);
  ExpectTheValuesAsTheyWere();
}

class WindowCommandTest : public CommandsTest,
                          public testing::WithParamInterface<std::pair<int, bool>> {};

// The window menu's About item is command 16; 16 to 31 all open the box, and every other
// command is the platform's.
TEST_P(WindowCommandTest, SixteenToThirtyOneOpenTheAboutBox) {
  const auto [command, about] = GetParam();
  EXPECT_EQ(behaviour_.OnSysCommand(command), about);
  EXPECT_EQ(face_.about_boxes, about ? 1 : 0);
  ExpectTheValuesAsTheyWere();
}

INSTANTIATE_TEST_SUITE_P(Commands, WindowCommandTest,
                         testing::Values(std::pair{16, true}, std::pair{31, true},
                                         std::pair{15, false}, std::pair{32, false},
                                         std::pair{0xF020, false}, std::pair{0xF060, false}));

// F1's text names the extensions and the icon range from the program's own facts.
TEST(HelpTextTest, NamesTheExtensionsAndTheIconRange) {
  const std::string text = HelpText();
  for (const JapaneseText part :
       {kJapanese<"(.mem) をポイント ファイル (.pmf)">, kJapanese<"名に .mem ファイル">,
        kJapanese<"(1から31)">,
        kJapanese<"地点データ (*.geojson;*.json;*.gpx;*.kml;*.kmz;*.csv;*.tsv;*.pmf)">,
        kJapanese<"には 200 個まで">}) {
    EXPECT_NE(text.find(part.cp932), std::string::npos) << part.readable;
  }
  EXPECT_EQ(text.find('%'), std::string::npos);
}

}  // namespace
}  // namespace quorvane::test_support
