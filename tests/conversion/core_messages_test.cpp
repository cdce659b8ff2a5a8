// Every message of the core in both its forms: the typed parts (cause and file) that a face
// words itself, and the exact text, caption and icon that the dialogs show.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/conversion_run.h"
#include "memfile/mem_file.h"
#include "messages/diagnostic.h"
#include "platform/native_path.h"
#include "pointfile/point_table.h"
#include "support/cp932_literal.h"
#include "support/fixed_clock.h"
#include "support/mem_image_builder.h"
#include "support/recording_message_sink.h"
#include "support/scripted_file_system.h"
#include "support/temp_folder.h"
#include "words/message_words.h"

namespace quorvane {
namespace {

using test_support::MemImageBuilder;
using test_support::ScriptedFileSystem;
using test_support::ShownMessage;
using test_support::Sjis;

// Which path a message names: the input, the output, or neither, as for the completion notice.
enum class About { Input, Output, Nothing };

// One message in both of its forms: cause and about build the expected Diagnostic, while text,
// caption and icon build the expected dialog.
struct Expected {
  MessageCause cause;
  About about;
  std::string_view text;  // UTF-8; "%s" is the file's name
  std::optional<std::string_view> caption;
  MessageIcon icon;
};

// Closes every input failure case, after the reader's own message when there is one; an input open
// failure without a cause has this message alone.
constexpr Expected kInputNotRead = {MessageCause::InputNotRead, About::Input,
                                    "ファイル %s の読み込みに失敗しました", "ERROR",
                                    MessageIcon::None};

// script injects a failure into a fresh ScriptedFileSystem, and told lists the expected messages
// in the order the sink must receive them.
struct Case {
  const char* label;
  std::function<void(ScriptedFileSystem&)> script;
  // When set, a nine-byte file replaces the one-entry image, so the reader rejects it for its
  // length.
  bool short_input;  // an input of the wrong length
  std::vector<Expected> told;
};

TEST(CoreMessages, EachCauseCarriesItsFileAndTheDialogsExactText) {
  constexpr auto kExclamation = MessageIcon::Exclamation;
  // Output failures never add a read-style summary. An output open failure without a cause tells
  // nothing, and a failed reservation reports the general write failure.
  const Case cases[] = {
      {"input not found",
       [](ScriptedFileSystem& f) { f.fail_read_open = OpenFailureCause::NotFound; },
       false,
       {{MessageCause::FileNotFound,
         About::Input,
         "ファイルが見つかりませんでした。",
         {},
         kExclamation},
        kInputNotRead}},
      {"input access denied",
       [](ScriptedFileSystem& f) { f.fail_read_open = OpenFailureCause::AccessDenied; },
       false,
       {{MessageCause::AccessDenied, About::Input, "ファイル アクセス禁止", {}, kExclamation},
        kInputNotRead}},
      {"input held by another program",
       [](ScriptedFileSystem& f) { f.fail_read_open = OpenFailureCause::SharingViolation; },
       false,
       {{MessageCause::SharingViolation, About::Input, "ファイルの共有違反です", {}, kExclamation},
        kInputNotRead}},
      {"input of the wrong length",
       [](ScriptedFileSystem&) {},
       true,
       {{MessageCause::UnrecognisedFile,
         About::Input,
         "%s\n    は認識できないファイルです",
         {},
         kExclamation},
        kInputNotRead}},
      {"input read error",
       [](ScriptedFileSystem& f) { f.fail_read = true; },
       false,
       {{MessageCause::ReadFailed, About::Input, "読み込みに失敗しました。", {}, kExclamation},
        kInputNotRead}},
      {"input open failed without a cause",
       [](ScriptedFileSystem& f) { f.fail_read_open = OpenFailureCause::None; },
       false,
       {kInputNotRead}},
      {"output held by another program",
       [](ScriptedFileSystem& f) { f.fail_replace_open = OpenFailureCause::SharingViolation; },
       false,
       {{MessageCause::SharingViolation,
         About::Output,
         "ファイルの共有違反です",
         {},
         kExclamation}}},
      {"output is a link to nothing",
       [](ScriptedFileSystem& f) { f.fail_replace_open = OpenFailureCause::DanglingLink; },
       false,
       {{MessageCause::DanglingLink,
         About::Output,
         "%s\n    は存在しないファイルへのリンクです",
         {},
         kExclamation}}},
      {"output open failed otherwise",
       [](ScriptedFileSystem& f) { f.fail_replace_open = OpenFailureCause::Other; },
       false,
       {{MessageCause::WriteFailed, About::Output, "書き込みに失敗しました。", {}, kExclamation}}},
      {"output disk full",
       [](ScriptedFileSystem& f) { f.fail_reserve = true; },
       false,
       {{MessageCause::WriteFailed, About::Output, "書き込みに失敗しました。", {}, kExclamation}}},
      {"output open failed without a cause",
       [](ScriptedFileSystem& f) { f.fail_replace_open = OpenFailureCause::None; },
       false,
       {}},
      {"converted",
       [](ScriptedFileSystem&) {},
       false,
       {{MessageCause::ConversionDone, About::Nothing,
         "変換が終了しました。\nOKボタンを押して下さい。", "終了", MessageIcon::None}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case gets its own folder, so no file from an earlier case is seen.
    test_support::TempFolder folder;
    // 表 ends in 0x5C in CP932: the name must reach the text whole.
    const std::string input = test_support::NativeName(folder / u8"表.mem");
    const std::string output = test_support::NativeName(folder / u8"表.pmf");
    // The UTF-8 forms are what the expected texts embed; the dereference requires the conversion
    // to succeed for this name.
    const std::string input_utf8 = *Utf8FromNativePath(input);
    const std::string output_utf8 = *Utf8FromNativePath(output);
    if (c.short_input) {
      test_support::WriteAllBytes(folder / u8"表.mem", "too short");
    } else {
      MemImageBuilder().Present(0).WriteTo(folder / u8"表.mem");
    }
    ScriptedFileSystem files;
    c.script(files);
    const test_support::FixedClock clock = test_support::JanuaryFifthClock();
    MemFile mem_file(files);
    PointTable table(files, clock);
    test_support::RecordingMessageSink sink;

    // Only the messages are checked here; the statuses are covered by the run tests.
    [[maybe_unused]] const ConversionStatus status =
        ConversionRun(mem_file, table, sink).Run(input, output, 5, 0);

    std::vector<Diagnostic> told;
    std::vector<ShownMessage> shown;
    for (const Expected& e : c.told) {
      // Empty for About::Nothing; the completion text has no "%s" to fill.
      const std::string_view path_utf8 = e.about == About::Input    ? input_utf8
                                         : e.about == About::Output ? output_utf8
                                                                    : std::string_view();
      std::string text(e.text);
      // Only the first "%s" is replaced; none of the expected texts holds more than one.
      if (const std::size_t at = text.find("%s"); at != std::string::npos) {
        text.replace(at, 2, path_utf8);
      }
      const std::optional<std::string> caption =
          e.caption ? std::optional<std::string>(Sjis(*e.caption)) : std::nullopt;
      // The Diagnostic carries the native path bytes. The dialog text instead carries the UTF-8
      // path, which Sjis converts together with the rest of the text.
      told.push_back({.code = e.cause,
                      .file = e.about == About::Input    ? input
                              : e.about == About::Output ? output
                                                         : std::string()});
      shown.push_back({Sjis(text), caption, e.icon});
    }
    // sink.told holds the typed diagnostics and sink.messages the rendered dialogs. Both are
    // compared in full and in order, so a missing, extra or reordered message fails.
    EXPECT_EQ(sink.told, told);
    // The dialogs show exactly the text, caption and icon of each typed message.
    EXPECT_EQ(sink.messages, shown);
  }
}

}  // namespace
}  // namespace quorvane
