#include "words/point_warning_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/every_point_warning.h"

namespace quorvane {
namespace {

bool IsNotice(const PointWarning& warning) {
  return warning.kind == PointWarningKind::SkippedByReader;
}

// A line that stands alone names its point; beside the point's row only a reader's notice does,
// since the point it is about may be one that is not listed. The character without a CP932 form
// is shown only where the face can show it.
TEST(PointWarningWords, NameThePointAndShowTheCharacterAsTheFaceAsks) {
  for (const PointWarning& warning : EveryPointWarning(false)) {
    SCOPED_TRACE(static_cast<int>(warning.kind) * 100 + static_cast<int>(warning.notice));
    const std::string english = PointWarningWords(warning, Language::English);
    const std::string japanese = PointWarningWords(warning, Language::Japanese);
    const std::string beside = PointWarningWords(warning, Language::Japanese,
                                                 {.name_point = false, .show_character = false});
    EXPECT_TRUE(english.starts_with("feature 3 \"東京タワー\": ")) << english;
    EXPECT_TRUE(japanese.starts_with("地物 3「東京タワー」: ")) << japanese;
    EXPECT_EQ(beside.starts_with("地物 3「東京タワー」: "), IsNotice(warning)) << beside;
    EXPECT_EQ(beside.find("😀"), std::string::npos) << beside;
  }
}

TEST(PointWarningWords, AWholeDocumentsWordsNameNoPoint) {
  const PointWarning tracks{
      .kind = PointWarningKind::ReaderNotice, .number = 2, .notice = NoticeKind::TracksPassedOver};
  const PointWarning gap{.kind = PointWarningKind::EntriesAfterGap, .number = 1};
  EXPECT_EQ(PointWarningWords(tracks, Language::English),
            "2 tracks were passed over: only waypoints become points");
  EXPECT_EQ(PointWarningWords(tracks, Language::Japanese),
            "トラック 2 本は読み飛ばし (ウェイポイントだけを変換)");
  EXPECT_EQ(PointWarningWords(gap, Language::English),
            "1 point after the first blank entry was not converted");
  EXPECT_EQ(PointWarningWords(gap, Language::Japanese), "空き項目の後の 1 地点は変換されません");
}

// A text from the document is cut as every line cuts it, in the label and in the words.
TEST(PointWarningWords, CutTheDocumentsTexts) {
  const std::string huge(10000, 'a');
  const PointWarning warning{.kind = PointWarningKind::SkippedByReader,
                             .point = {"line", 2, huge},
                             .notice = NoticeKind::WktNotAPosition,
                             .subject = huge};
  for (const Language language : {Language::English, Language::Japanese}) {
    EXPECT_LT(PointWarningWords(warning, language).size(), 200u);
  }
}

}  // namespace
}  // namespace quorvane
