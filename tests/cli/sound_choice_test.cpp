/*
 * Checks how a sound value typed by the user maps to a voice guidance row. Parameterised cases
 * feed ResolveSound decimal rows, four-digit hexadecimal codes, dialog names and full-width forms.
 * A sweep of the table checks that each row is reached by its number, its code and its name. A
 * last test checks which near names SimilarSoundNames suggests for values that match nothing.
 */
#include "conversion/sound_choice.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/voice_guidance_table.h"
#include "support/case_label.h"

namespace quorvane {
namespace {

struct SoundCase {
  std::string value;
  // nullopt when the value must be rejected.
  std::optional<int> row;
};

// gtest uses this overload to print a parameter; the label is made from the value alone, so the
// expected row is left out of test names and failure output.
void PrintTo(const SoundCase& c, std::ostream* out) {
  *out << test_support::CaseLabel(c.value);
}

class ResolveSoundTest : public testing::TestWithParam<SoundCase> {};

TEST_P(ResolveSoundTest, FindsTheRow) {
  EXPECT_EQ(ResolveSound(GetParam().value), GetParam().row);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ResolveSoundTest,
    testing::Values(
        // Rows in decimal, leading zeros allowed up to three digits.
        SoundCase{"0", 0}, SoundCase{"31", 31}, SoundCase{"64", 64}, SoundCase{"064", 64},
        SoundCase{"65", std::nullopt}, SoundCase{"100", std::nullopt},
        SoundCase{"-1", std::nullopt}, SoundCase{"+1", std::nullopt}, SoundCase{" 1", std::nullopt},
        // Four hexadecimal digits are a code, in any case; "0004" is not row 4.
        SoundCase{"0004", 31}, SoundCase{"00DC", 3}, SoundCase{"00dc", 3}, SoundCase{"00Dc", 3},
        SoundCase{"FFFF", 0}, SoundCase{"ffff", 0}, SoundCase{"0064", std::nullopt},
        SoundCase{"00DC ", std::nullopt}, SoundCase{"000DC", std::nullopt},
        // Names as the dialog lists them, UTF-8.
        SoundCase{"設定なし", 0}, SoundCase{"ベル音", 31}, SoundCase{"警告音１", 32},
        SoundCase{"マンボ", 64}, SoundCase{"ベル", std::nullopt}, SoundCase{"", std::nullopt},
        SoundCase{"ベル音 ", std::nullopt}, SoundCase{"\xE3\x83", std::nullopt},
        // Full-width digits and letters are their ASCII forms, in names, rows and codes alike.
        SoundCase{"警告音1", 32}, SoundCase{"ファンファーレ2", 58}, SoundCase{"ピアノ3", 63},
        SoundCase{"ピアノ４", std::nullopt}, SoundCase{"３１", 31}, SoundCase{"6４", 64},
        SoundCase{"００ｄｃ", 3}, SoundCase{"ＦＦＦＦ", 0}, SoundCase{"６５", std::nullopt}));

// Each row from 0 up to kVoiceGuidanceRows must resolve three ways. std::to_string gives no
// leading zeros, so row 4 is tried as "4", never as "0004", which resolves as a code to row 31.
TEST(ResolveSoundTable, EveryRowIsFoundByItsNumberCodeAndName) {
  const auto& table = VoiceGuidanceTable();
  for (int row = 0; row < kVoiceGuidanceRows; ++row) {
    const VoiceGuidance& sound = table[static_cast<std::size_t>(row)];
    EXPECT_EQ(ResolveSound(std::to_string(row)), row);
    EXPECT_EQ(ResolveSound(sound.code), row) << sound.code;
    EXPECT_EQ(ResolveSound(sound.name.readable), row) << sound.name.readable;
  }
}

TEST(SimilarSoundNames, SuggestsUpToThreeClosestNames) {
  const struct {
    std::string value;
    std::vector<std::string_view> names;
  } cases[] = {
      {"ベル", {"ベル音", "シートベルト注意"}},
      {"警告音", {"警告音１", "警告音２", "警告音３"}},
      {"警告音9", {"警告音１", "警告音２", "警告音３"}},
      {"ピアノ４", {"ピアノ１", "ピアノ２", "ピアノ３"}},
      {"鳴き声", {"ゾウの鳴き声", "ネコの鳴き声", "イヌの鳴き声"}},
      {"マンポ", {"マンボ"}},
      {"", {}},
      {"65", {}},
      {"xyz", {}},
      {"全然違う名前です", {}},
  };
  // The vectors are compared element by element, so the order of the suggestions is part of what
  // is checked; an empty list means no suggestion at all.
  for (const auto& c : cases) EXPECT_EQ(SimilarSoundNames(c.value), c.names) << c.value;
}

}  // namespace
}  // namespace quorvane
