/*
 * Checks how a failed open becomes a diagnostic: a dangling link gets its own cause and dialog
 * text, Other falls back to the cause the caller passed in, and None gives no diagnostic at all.
 */
#include "messages/open_failure_message.h"

#include <gtest/gtest.h>

#include "platform/native_path.h"
#include "platform/text_codec.h"
#include "words/message_words.h"

namespace quorvane {
namespace {

TEST(OpenFailureMessage, ADanglingLinkIsNamedAndOtherCausesAreNot) {
  // The name is native: the bytes given on Linux, CP932 on Windows.
  const std::string link = *NativePathFromUtf8("out/地点.pmf");
  const std::optional<Diagnostic> dangling =
      OpenFailureDiagnostic(OpenFailureCause::DanglingLink, link, MessageCause::WriteFailed);
  ASSERT_TRUE(dangling);
  // The caller's WriteFailed is dropped here, and the dangling-link cause takes its place.
  EXPECT_EQ(*dangling, FileDiagnostic(MessageCause::DanglingLink, link));
  // The dialog shows the name converted to CP932 with an exclamation icon and an empty middle
  // field.
  EXPECT_EQ(DialogMessageOf(*dangling),
            (DialogMessage{*Utf8ToCp932("out/地点.pmf\n    は存在しないファイルへのリンクです"),
                           std::nullopt, MessageIcon::Exclamation}));
  EXPECT_EQ(OpenFailureDiagnostic(OpenFailureCause::Other, "x.pmf", MessageCause::WriteFailed),
            FileDiagnostic(MessageCause::WriteFailed, "x.pmf"));
  EXPECT_EQ(OpenFailureDiagnostic(OpenFailureCause::None, "x.pmf", MessageCause::WriteFailed),
            std::nullopt);
}

}  // namespace
}  // namespace quorvane
