#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/every_point_warning.h"
#include "words/diagnostic_words.h"

namespace quorvane {
namespace {

bool IsNotice(const Diagnostic& warning) {
  return warning.CodeOf<NoticeKind>().has_value();
}

// A line that stands alone names its point; beside the point's row only a reader's notice does,
// since the point it is about may be one that is not listed. The character without a CP932 form
// is shown only where the face can show it.
TEST(PointWarningWords, NameThePointAndShowTheCharacterAsTheFaceAsks) {
  for (const Diagnostic& warning : EveryPointWarning(false)) {
    SCOPED_TRACE(CodeNumber(warning));
    const std::string english = DiagnosticWords(warning, Language::English);
    const std::string japanese = DiagnosticWords(warning, Language::Japanese);
    const std::string beside = DiagnosticWords(warning, Language::Japanese,
                                               {.name_point = false, .show_character = false});
    EXPECT_TRUE(english.starts_with("feature 3 \"東京タワー\": ")) << english;
    EXPECT_TRUE(japanese.starts_with("地物 3「東京タワー」: ")) << japanese;
    EXPECT_EQ(beside.starts_with("地物 3「東京タワー」: "), IsNotice(warning)) << beside;
    EXPECT_EQ(beside.find("😀"), std::string::npos) << beside;
  }
}

TEST(PointWarningWords, AWholeDocumentsWordsNameNoPoint) {
  const Diagnostic tracks{.code = NoticeKind::TracksPassedOver, .number = 2};
  const Diagnostic gap{.code = PointWarningKind::EntriesAfterGap, .number = 1};
  EXPECT_EQ(DiagnosticWords(tracks, Language::English),
            "2 tracks were passed over: only waypoints become points");
  EXPECT_EQ(DiagnosticWords(tracks, Language::Japanese),
            "トラック 2 本は読み飛ばし (ウェイポイントだけを変換)");
  EXPECT_EQ(DiagnosticWords(gap, Language::English),
            "1 point after the first blank entry was not converted");
  EXPECT_EQ(DiagnosticWords(gap, Language::Japanese), "空き項目の後の 1 地点は変換されません");
}

// A text from the document is cut as every line cuts it, in the label and in the words.
TEST(PointWarningWords, CutTheDocumentsTexts) {
  const std::string huge(10000, 'a');
  const Diagnostic warning{.code = NoticeKind::WktNotAPosition,
                           .subject = huge,
                           .point = {"line", 2, huge},
                           .point_skipped = true};
  for (const Language language : {Language::English, Language::Japanese}) {
    EXPECT_LT(DiagnosticWords(warning, language).size(), 200u);
  }
}

}  // namespace
}  // namespace quorvane
