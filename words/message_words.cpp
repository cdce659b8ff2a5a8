/*
 * Words a MessageCause in two forms: the CP932 dialog box that DialogMessageOf builds, and the
 * UTF-8 line in either language that MessageCauseWords builds. Both read the same JapaneseText
 * constants, the box their cp932 form and the line their readable form, so the Japanese of the two
 * stays the same. Diagnostics of any other domain are worded by DiagnosticWords in Japanese and
 * shown as a file warning.
 */
#include "words/message_words.h"

#include "platform/native_path.h"
#include "platform/navigation_text.h"
#include "words/diagnostic_words.h"
#include "words/line_words.h"

namespace quorvane {
namespace {

using line_words::kJa;

// The dialogs put a text that runs on from the name on a line of its own; a line keeps it after
// the name.
constexpr std::string_view AfterName(std::string_view text_below_name) {
  // The readable suffix loses its leading LF and four blanks, leaving only the words that follow
  // the name on the same line.
  return text_below_name.substr(text_below_name.find_first_not_of("\n "));
}

// A reader's or a writer's message: no caption of its own, the exclamation icon.
DialogMessage FileWarning(std::string text) {
  return {std::move(text), std::nullopt, MessageIcon::Exclamation};
}

}  // namespace

DialogMessage DialogMessageOf(const Diagnostic& diagnostic) {
  const std::optional<MessageCause> cause = diagnostic.CodeOf<MessageCause>();
  if (!cause) {
    // A read problem, notice or point warning is worded in Japanese UTF-8 and passed through
    // ShownInCp932 for the box.
    return FileWarning(ShownInCp932(DiagnosticWords(diagnostic, Language::Japanese)));
  }
  // The name is worked out once for every cause, though only the link, unrecognised-file and
  // input-not-read boxes put it into their text.
  const std::string name = DisplayName(diagnostic.file);
  switch (*cause) {
    case MessageCause::FileNotFound:
      return FileWarning(std::string(kFileNotFoundMessage.cp932));
    case MessageCause::AccessDenied:
      return FileWarning(std::string(kAccessDeniedMessage.cp932));
    case MessageCause::SharingViolation:
      return FileWarning(std::string(kSharingViolationMessage.cp932));
    case MessageCause::DanglingLink:
      // The suffix brings its own LF and indent, so the box shows the name on one line and the
      // reason below it.
      return FileWarning(name + std::string(kDanglingLinkSuffix.cp932));
    case MessageCause::UnrecognisedFile:
      return FileWarning(name + std::string(kUnrecognisedFileSuffix.cp932));
    case MessageCause::ReadFailed:
      return FileWarning(std::string(kReadFailed.cp932));
    case MessageCause::WriteFailed:
      return FileWarning(std::string(kWriteFailedMessage.cp932));
    case MessageCause::InputNotRead:
      // Here the caption is the plain ASCII kReadFailedCaption, and there is no icon.
      return {std::string(kReadFailedPrefix.cp932) + name + std::string(kReadFailedSuffix.cp932),
              std::string(kReadFailedCaption), MessageIcon::None};
    case MessageCause::ConversionDone:
      return {std::string(kConversionDone.cp932), std::string(kConversionDoneCaption.cp932),
              MessageIcon::None};
  }
  // Reached only when the switch matched no case; it is shown as a plain read failure.
  return FileWarning(std::string(kReadFailed.cp932));
}

std::string MessageCauseWords(MessageCause cause, Language language) {
  const bool english = language == Language::English;
  // words picks one of the two texts it is given, so each case names its English and Japanese
  // forms side by side.
  const auto words = [&](std::string_view en, std::string_view ja) {
    return std::string(english ? en : ja);
  };
  switch (cause) {
    case MessageCause::FileNotFound:
      return words("file not found", kFileNotFoundMessage.readable);
    case MessageCause::AccessDenied:
      return words("access denied", kAccessDeniedMessage.readable);
    case MessageCause::SharingViolation:
      return words("sharing violation (another program holds the file)",
                   kSharingViolationMessage.readable);
    case MessageCause::DanglingLink:
      return words("is a link to a file that does not exist",
                   AfterName(kDanglingLinkSuffix.readable));
    case MessageCause::UnrecognisedFile:
      return words("is not a recognised file", AfterName(kUnrecognisedFileSuffix.readable));
    case MessageCause::ReadFailed:
      return words("could not be read", kReadFailed.readable);
    case MessageCause::WriteFailed:
      return words("could not be written", kWriteFailedMessage.readable);
    case MessageCause::InputNotRead:
      // These two causes have no constant that suits a line, so their Japanese is written here and
      // is still checked for CP932 through kJa.
      return words("could not be read; nothing was written",
                   kJa<"読み込めなかったため、何も書き込んでいません">);
    case MessageCause::ConversionDone:
      return words("converted", kJa<"変換が終了しました">);
  }
  return {};
}

bool CauseRunsOnFromName(MessageCause cause) {
  // These are the two causes whose readable suffix goes through AfterName above.
  return cause == MessageCause::DanglingLink || cause == MessageCause::UnrecognisedFile;
}

}  // namespace quorvane
