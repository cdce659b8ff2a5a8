#include "messages/open_failure_message.h"

#include <gtest/gtest.h>

#include "platform/native_path.h"
#include "platform/text_codec.h"

namespace quorvane {
namespace {

TEST(OpenFailureMessage, BytesAreTheCp932FormOfTheReadableText) {
  for (const JapaneseText& text : {kFileNotFoundMessage, kAccessDeniedMessage,
                                   kSharingViolationMessage, kDanglingLinkSuffix}) {
    EXPECT_EQ(Utf8ToCp932(text.readable), std::string(text.cp932)) << text.readable;
  }
  // The blank in "ファイル アクセス禁止" is an ASCII blank, not an ideographic one.
  EXPECT_EQ(kAccessDeniedMessage.cp932.substr(8, 1), " ");
}

TEST(OpenFailureMessage, ADanglingLinkIsNamedAndOtherCausesAreNot) {
  const CoreMessage other{MessageCause::WriteFailed, "x.pmf", "other", std::nullopt,
                          MessageIcon::Exclamation};
  // The name is native: the bytes given on Linux, CP932 on Windows.
  const std::string link = *NativePathFromUtf8("out/地点.pmf");
  EXPECT_EQ(OpenFailureMessage(OpenFailureCause::DanglingLink, link, other),
            (CoreMessage{MessageCause::DanglingLink, link,
                         *Utf8ToCp932("out/地点.pmf\n    は存在しないファイルへのリンクです"),
                         std::nullopt, MessageIcon::Exclamation}));
  EXPECT_EQ(OpenFailureMessage(OpenFailureCause::Other, "x.pmf", other), other);
  EXPECT_EQ(OpenFailureMessage(OpenFailureCause::None, "x.pmf", other), std::nullopt);
}

}  // namespace
}  // namespace quorvane
