/*
 * Checks how TerminalMessageSink turns diagnostics into terminal lines. Messages passed to Tell
 * are held until Flush, then each is written as the program name, the printed file name and a
 * wording chosen by the cause and the language. The text passed to Report follows the flushed
 * lines. The table test runs every case in English and in Japanese, on a fresh stream and sink
 * each time.
 */
#include "cli/terminal_message_sink.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/stream_file_system.h"
#include "messages/open_failure_message.h"
#include "platform/native_path.h"

namespace quorvane {
namespace {

TEST(TerminalMessageSink, HoldsTheCoresMessagesUntilFlushed) {
  std::ostringstream stream;
  TerminalMessageSink sink(stream, "quorvane-convert", CliLanguage::English);

  sink.Tell(*OpenFailureDiagnostic(OpenFailureCause::NotFound, "a.mem", MessageCause::ReadFailed));
  sink.Tell(FileDiagnostic(MessageCause::WriteFailed, "b.pmf"));
  // Nothing reaches the stream before Flush, however many messages have been told.
  EXPECT_EQ(stream.str(), "");

  sink.Flush();
  sink.Report("own message");
  EXPECT_EQ(stream.str(),
            "quorvane-convert: a.mem: file not found\n"
            "quorvane-convert: b.pmf: could not be written\n"
            "quorvane-convert: own message\n");
  // Kept so that a second Flush can be shown to add nothing: held messages are dropped once they
  // are written.
  const std::string once = stream.str();
  sink.Flush();
  EXPECT_EQ(stream.str(), once) << "a flush forgets what it wrote";
}

// Each line is worded from the cause and the file alone, the name printed as every name of the
// converter is; the run's own word after the reader's is left out. In Japanese the words of the
// reader and the writer are the dialogs' own.
TEST(TerminalMessageSink, WordsEachCauseFromItsTypedParts) {
  const std::string control = "dir/a\nb.mem";
  const std::string printed_control = "'dir/a'$'\\n''b.mem'";
  // 表.mem in Shift-JIS: on Windows the native form of the name, on Linux bytes that are no
  // UTF-8, printed by themselves.
  const std::string shift_jis = "\x95\x5c.mem";
  // kNativePathStyle picks the expected form. On POSIX the lone byte 0x95 is printed as $'\225'
  // and the rest, 0x5C included, stays inside single quotes.
  const std::string printed_shift_jis =
      kNativePathStyle == PathStyle::Posix ? "''$'\\225''\\.mem'" : "表.mem";
  // Each open failure in the table is built with ReadFailed as its third argument; only the
  // OpenFailureCause and the path change between cases.
  const auto open_failure = [](OpenFailureCause cause, const std::string& path) {
    return *OpenFailureDiagnostic(cause, path, MessageCause::ReadFailed);
  };
  // Each case lists the diagnostics told in order and the full text expected after one Flush in
  // each language. Where InputNotRead follows a reader's message, only the reader's line is
  // expected; ConversionDone or no diagnostic at all expects empty output.
  const struct {
    const char* label;
    std::vector<Diagnostic> held;
    std::string english;
    std::string japanese;
  } cases[] = {
      {"not found, then the run's word",
       {open_failure(OpenFailureCause::NotFound, control),
        FileDiagnostic(MessageCause::InputNotRead, control)},
       "app: " + printed_control + ": file not found\n",
       "app: " + printed_control + ": ファイルが見つかりませんでした。\n"},
      {"access denied",
       {open_failure(OpenFailureCause::AccessDenied, control)},
       "app: " + printed_control + ": access denied\n",
       "app: " + printed_control + ": ファイル アクセス禁止\n"},
      {"sharing violation",
       {open_failure(OpenFailureCause::SharingViolation, shift_jis)},
       "app: " + printed_shift_jis + ": sharing violation (another program holds the file)\n",
       "app: " + printed_shift_jis + ": ファイルの共有違反です\n"},
      {"dangling link",
       {open_failure(OpenFailureCause::DanglingLink, control)},
       "app: " + printed_control + " is a link to a file that does not exist\n",
       "app: " + printed_control + " は存在しないファイルへのリンクです\n"},
      {"unrecognised file, then the run's word",
       {FileDiagnostic(MessageCause::UnrecognisedFile, shift_jis),
        FileDiagnostic(MessageCause::InputNotRead, shift_jis)},
       "app: " + printed_shift_jis + " is not a recognised file\n",
       "app: " + printed_shift_jis + " は認識できないファイルです\n"},
      {"read failed",
       {FileDiagnostic(MessageCause::ReadFailed, control)},
       "app: " + printed_control + ": could not be read\n",
       "app: " + printed_control + ": 読み込みに失敗しました。\n"},
      {"write failed",
       {FileDiagnostic(MessageCause::WriteFailed, control)},
       "app: " + printed_control + ": could not be written\n",
       "app: " + printed_control + ": 書き込みに失敗しました。\n"},
      {"the run's word alone",
       {FileDiagnostic(MessageCause::InputNotRead, shift_jis)},
       "app: " + printed_shift_jis + ": could not be read; nothing was written\n",
       "app: " + printed_shift_jis + ": 読み込めなかったため、何も書き込んでいません\n"},
      {"the standard input",
       {FileDiagnostic(MessageCause::UnrecognisedFile, StandardInputName("mem"))},
       "app: standard input is not a recognised file\n",
       "app: 標準入力 は認識できないファイルです\n"},
      {"the completion notice", {Diagnostic{.code = MessageCause::ConversionDone}}, "", ""},
      {"nothing", {}, "", ""},
  };
  for (const auto& c : cases) {
    for (const CliLanguage language : {CliLanguage::English, CliLanguage::Japanese}) {
      // The label is attached to any failure in this iteration; which language failed shows from
      // which expected text is printed.
      SCOPED_TRACE(c.label);
      std::ostringstream stream;
      // A new stream and sink for each language, so nothing held or written in one run can appear
      // in the next.
      TerminalMessageSink sink(stream, "app", language);
      for (const Diagnostic& message : c.held) sink.Tell(message);
      sink.Flush();
      EXPECT_EQ(stream.str(), language == CliLanguage::English ? c.english : c.japanese);
    }
  }
}

}  // namespace
}  // namespace quorvane
