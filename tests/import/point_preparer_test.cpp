// What a document's point becomes in the point table: its texts in CP932, with a warning value
// for each change, and its icon, sound and digits where it names them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "import/point_import.h"
#include "platform/text_codec.h"

namespace quorvane {
namespace {

ImportedPoint PointNamed(std::string name) {
  ImportedPoint point;
  point.where = 1;
  point.kind = "feature";
  point.name = std::move(name);
  point.position = {139.7454, 35.6586};
  return point;
}

PointPreparer Preparer(bool strict = false) {
  ImportChoices choices;
  choices.icon_number = 4;
  choices.strict = strict;
  choices.resolve_sound = [](std::string_view value) -> std::optional<int> {
    if (value == "00DC") return 3;
    return std::nullopt;
  };
  return PointPreparer(std::move(choices), TokyoDatum::WithEmbeddedGrid());
}

std::string Utf8(const std::string& cp932) {
  return Cp932ToUtf8(cp932).value_or("(no CP932) " + cp932);
}

TEST(PointPreparer, NamesBecomeWhatCp932CanHold) {
  struct Case {
    std::string name;
    std::string written;               // as UTF-8
    std::vector<char32_t> replaced;    // the characters written as '?'
    std::optional<std::string> shown;  // what the navigation shows of a cut name
  };
  const std::vector<Case> cases = {
      {"😀カフェ", "?カフェ", {0x1F600}, std::nullopt},
      {"𠮷野家", "?野家", {0x20BB7}, std::nullopt},
      {"ＡＢＣ１２３", "ＡＢＣ１２３", {}, std::nullopt},
      {"ﾄｳｷｮｳﾀﾜｰ", "ﾄｳｷｮｳﾀﾜｰ", {}, std::nullopt},
      {"−5℃", "－5℃", {}, std::nullopt},               // U+2212 as its look-alike U+FF0D
      {"東京〜大阪", "東京～大阪", {}, std::nullopt},  // U+301C as U+FF5E
      {"a\tb", "a?b", {0x09}, std::nullopt},           // a control would break the line
      {"a\x7F"
       "b",
       "a?b",
       {0x7F},
       std::nullopt},  // DEL is no character either
      // No form of their own: the CP932 form of their NFKC form.
      {"か\u3099き\u3099", "がぎ", {}, std::nullopt},  // NFD kana, composed
      {"ハ\u309Aン", "パン", {}, std::nullopt},
      {"⑴ﬁ™²", "(1)fiTM2", {}, std::nullopt},
      {"㋐𝐀", "アA", {}, std::nullopt},
      {"①Ⅻ", "①XII", {}, std::nullopt},  // CP932 has ① itself, but no Ⅻ
      {"½", "?", {0xBD}, std::nullopt},  // 1⁄2: its fraction slash has no form
      {"😀\u3099", "??", {0x1F600, 0x3099}, std::nullopt},
      // 21 bytes, a two-byte character at bytes 20 and 21: cut before it, never inside.
      {"abcdefghijklmnopqrsあ", "abcdefghijklmnopqrsあ", {}, "abcdefghijklmnopqrs"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    std::vector<Diagnostic> warnings;
    const std::optional<PreparedPoint> prepared =
        Preparer().Prepare(PointNamed(test.name), warnings);
    ASSERT_TRUE(prepared);
    EXPECT_EQ(Utf8(prepared->name), test.written);
    std::vector<Diagnostic> expected;
    const PointLabel label{"feature", 1, test.name};
    for (const char32_t code : test.replaced) {
      expected.push_back({.code = PointWarningKind::CharacterReplaced,
                          .point = label,
                          .character = code,
                          .text = PointText::Name});
    }
    if (test.shown) {
      expected.push_back({.code = PointWarningKind::TextCut,
                          .subject = *test.shown,
                          .point = label,
                          .text = PointText::Name});
    }
    EXPECT_EQ(warnings, expected);
  }
}

TEST(PointPreparer, StrictRefusesAPointThatWouldNeedAReplacement) {
  struct Case {
    std::string name;
    std::string extra_text;
    bool written;
  };
  const std::vector<Case> cases = {
      {"😀", "", false},
      {"ok", "𠮷", false},
      {"−5", "東京〜大阪", true},  // look-alikes are no replacement
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name + test.extra_text);
    ImportedPoint point = PointNamed(test.name);
    point.extra_text = test.extra_text;
    std::vector<Diagnostic> warnings;
    EXPECT_EQ(Preparer(true).Prepare(point, warnings).has_value(), test.written);
    EXPECT_EQ(warnings.size(), test.written ? 0u : 1u);
    if (!test.written) {
      EXPECT_EQ(warnings[0].code, DiagnosticCode{PointWarningKind::CharacterRefused});
      EXPECT_TRUE(warnings[0].point_skipped);
    }
  }
}

TEST(PointPreparer, DigitsIconAndSoundAreTakenOrWarnedAbout) {
  struct Case {
    std::string what;
    std::string digits;
    std::optional<std::string> icon;
    std::optional<std::string> sound;
    PreparedPoint expected;  // digits, icon and sound only
    std::optional<Diagnostic> warning;
  };
  const PointLabel label{"feature", 1, "p"};
  const std::vector<Case> cases = {
      {"phone",
       "03-1234-5678",
       std::nullopt,
       std::nullopt,
       {.digits = "0312345678", .icon_number = 4},
       std::nullopt},
      {"eleven digits",
       "031234567890",
       std::nullopt,
       std::nullopt,
       {.icon_number = 4},
       Diagnostic{
           .code = PointWarningKind::DigitsLeftOut, .subject = "031234567890", .point = label}},
      {"words",
       "call me",
       std::nullopt,
       std::nullopt,
       {.icon_number = 4},
       Diagnostic{.code = PointWarningKind::DigitsLeftOut, .subject = "call me", .point = label}},
      {"icon", "", " 31 ", "00DC", {.icon_number = 31, .voice_row = 3}, std::nullopt},
      {"icon 0",
       "",
       "0",
       std::nullopt,
       {.icon_number = 4},
       Diagnostic{
           .code = PointWarningKind::UnknownIcon, .number = 4, .subject = "0", .point = label}},
      {"icon 32",
       "",
       "32",
       std::nullopt,
       {.icon_number = 4},
       Diagnostic{
           .code = PointWarningKind::UnknownIcon, .number = 4, .subject = "32", .point = label}},
      {"sound",
       "",
       std::nullopt,
       "bell",
       {.icon_number = 4},
       Diagnostic{.code = PointWarningKind::UnknownSound, .subject = "bell", .point = label}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    ImportedPoint point = PointNamed("p");
    point.digits = test.digits;
    point.icon = test.icon;
    point.sound = test.sound;
    std::vector<Diagnostic> warnings;
    const std::optional<PreparedPoint> prepared = Preparer().Prepare(point, warnings);
    ASSERT_TRUE(prepared);
    EXPECT_EQ(prepared->digits, test.expected.digits);
    EXPECT_EQ(prepared->icon_number, test.expected.icon_number);
    EXPECT_EQ(prepared->voice_row, test.expected.voice_row);
    EXPECT_EQ(warnings, test.warning ? std::vector{*test.warning} : std::vector<Diagnostic>{});
  }
}

TEST(PointPreparer, APointFileReadBackKeepsItsBytes) {
  // CP932's doubled characters (NEC's and IBM's ≒) would not survive a trip through Unicode.
  ImportedPoint point = PointNamed("\x87\x90\xFA\x5B");
  point.cp932_texts = true;
  point.longitude_dms = "139.45.30.500";
  point.latitude_dms = " 35.39.29.123";
  std::vector<Diagnostic> warnings;
  const std::optional<PreparedPoint> prepared = Preparer().Prepare(point, warnings);
  ASSERT_TRUE(prepared);
  EXPECT_EQ(prepared->name, "\x87\x90\xFA\x5B");
  EXPECT_EQ(prepared->longitude_dms, "139.45.30.500");
  EXPECT_TRUE(warnings.empty());
}

// A point without a name is still written, but a list of nameless points on the navigation
// tells the user nothing: each one is warned about, whatever the document.
TEST(PointPreparer, APointWithoutANameIsWarnedAbout) {
  struct Case {
    std::string name;
    bool cp932_texts;
    bool warned;
  };
  const Case cases[] = {
      {"", false, true},         {"   ", false, true},
      {"", true, true},          {"東京タワー", false, false},
      {"\x83\x5C", true, false},  // ソ, a CP932 name read back
      {"?", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ImportedPoint point = PointNamed(c.name);
    point.cp932_texts = c.cp932_texts;
    point.kind = "line";
    point.where = 7;
    std::vector<Diagnostic> warnings;
    ASSERT_TRUE(Preparer().Prepare(point, warnings));
    const std::vector<Diagnostic> expected =
        c.warned ? std::vector<Diagnostic>{{.code = PointWarningKind::NoName,
                                            .point = {"line", 7, c.cp932_texts ? "" : c.name}}}
                 : std::vector<Diagnostic>{};
    EXPECT_EQ(warnings, expected);
  }
}

}  // namespace
}  // namespace quorvane
