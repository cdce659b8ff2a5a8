#include "cli/terminal_message_sink.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/native_path.h"
#include "messages/open_failure_message.h"
#include "conversion/run_messages.h"
#include "memfile/read_messages.h"

namespace quorvane {
namespace {

TEST(TerminalMessageSink, HoldsMessagesUntilFlushedAndWritesThemAsCaptionAndText) {
  std::ostringstream stream;
  TerminalMessageSink sink(stream, "quorvane-convert");

  // "ファイルが見つかりませんでした。" without a caption, then a two-line text captioned "終了".
  sink.Show(
      "\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xAA\x8C\xA9\x82\xC2\x82\xA9\x82\xE8\x82\xDC\x82"
      "\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD\x81\x42",
      std::nullopt, MessageIcon::Exclamation);
  sink.Show("a.mem\n    b", "\x8F\x49\x97\xB9", MessageIcon::None);
  EXPECT_EQ(stream.str(), "");
  EXPECT_EQ(sink.HeldCount(), 2u);

  sink.Flush();
  EXPECT_EQ(stream.str(),
            "quorvane-convert: ファイルが見つかりませんでした。\n"
            "終了: a.mem\n    b\n");
  EXPECT_EQ(sink.HeldCount(), 0u);
}

TEST(TerminalMessageSink, TextsThatAreNoCharactersStillReachTheTerminal) {
  std::ostringstream stream;
  TerminalMessageSink sink(stream, "app");
  sink.Show("AB\x89", std::nullopt, MessageIcon::None);
  sink.Flush();
  sink.Report("own message");
  EXPECT_EQ(stream.str(), "app: AB\uFFFD\napp: own message\n");
}

// The messages of one failed file become one line that names it as the converter prints names:
// the core's name inside the text is replaced, and the run's restatement is left out.
TEST(TerminalMessageSink, FoldsTheMessagesAboutAFileIntoOneLine) {
  const std::string core_name = "dir/a\nb.mem";
  const std::string printed = "'dir/a'$'\\n''b.mem'";
  const std::string restatement = std::string(kReadFailedPrefix.cp932) + DisplayName(core_name) +
                                  std::string(kReadFailedSuffix.cp932);
  const struct {
    std::vector<std::pair<std::string, std::optional<std::string>>> held;  // text, caption
    std::string line;
  } cases[] = {
      {{{std::string(kFileNotFoundMessage.cp932), std::nullopt},
        {restatement, std::string(kReadFailedCaption)}},
       "app: " + printed + ": ファイルが見つかりませんでした。\n"},
      {{{DisplayName(core_name) + std::string(read_messages::kUnrecognisedFileSuffix.cp932),
         std::nullopt},
        {restatement, std::string(kReadFailedCaption)}},
       "app: " + printed + " は認識できないファイルです\n"},
      {{{restatement, std::string(kReadFailedCaption)}},
       "app: " + printed + ": ファイル " + printed + " の読み込みに失敗しました\n"},
      {{{"A\tB\x1B", std::nullopt}}, "app: " + printed + ": A␉B␛\n"},
      {{}, ""},
  };
  for (const auto& c : cases) {
    std::ostringstream stream;
    TerminalMessageSink sink(stream, "app");
    for (const auto& [text, caption] : c.held) {
      sink.Show(text, caption ? std::optional<std::string_view>(*caption) : std::nullopt,
                MessageIcon::None);
    }
    sink.FlushAbout(core_name, printed);
    EXPECT_EQ(stream.str(), c.line);
    EXPECT_EQ(sink.HeldCount(), 0u);
  }
}

}  // namespace
}  // namespace quorvane
