#include "words/message_words.h"

#include <gtest/gtest.h>

#include "platform/text_codec.h"

namespace quorvane {
namespace {

TEST(MessageWords, JapaneseTextsCarryTheirExactBytes) {
  struct Case {
    JapaneseText text;
    std::string_view expected;  // UTF-8
  };
  const Case cases[] = {
      {kFileNotFoundMessage, "ファイルが見つかりませんでした。"},
      {kAccessDeniedMessage, "ファイル アクセス禁止"},
      {kSharingViolationMessage, "ファイルの共有違反です"},
      {kDanglingLinkSuffix, "\n    は存在しないファイルへのリンクです"},
      {kUnrecognisedFileSuffix, "\n    は認識できないファイルです"},
      {kReadFailed, "読み込みに失敗しました。"},
      {kWriteFailedMessage, "書き込みに失敗しました。"},
      {kReadFailedPrefix, "ファイル "},
      {kReadFailedSuffix, " の読み込みに失敗しました"},
      {kConversionDone, "変換が終了しました。\nOKボタンを押して下さい。"},
      {kConversionDoneCaption, "終了"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(c.expected, c.text.readable);
    const auto cp932 = Utf8ToCp932(c.expected);
    ASSERT_TRUE(cp932.has_value());
    EXPECT_EQ(*cp932, c.text.cp932);
  }
  // The blank in "ファイル アクセス禁止" is an ASCII blank, not an ideographic one.
  EXPECT_EQ(kAccessDeniedMessage.cp932.substr(8, 1), " ");
  EXPECT_EQ("ERROR", kReadFailedCaption);
}

// A box for what is not one of the core's messages (a reader's failure) is its Japanese words,
// as a reader's or a writer's message is shown.
TEST(MessageWords, ADocumentsFailureIsShownInJapanese) {
  const DialogMessage shown = DialogMessageOf({.code = ReadProblem::UnclosedQuote, .line = 3});
  EXPECT_EQ(Cp932ToUtf8(shown.text), "3 行目: 引用符で始まる欄が閉じられていません");
  EXPECT_EQ(shown.caption, std::nullopt);
  EXPECT_EQ(shown.icon, MessageIcon::Exclamation);
}

}  // namespace
}  // namespace quorvane
