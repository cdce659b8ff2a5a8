#include "cli/cli_messages.h"

#include "cli/cli_texts.h"
#include "cli/quoted_name.h"
#include "cli/stream_file_system.h"
#include "memfile/mem_file.h"
#include "platform/native_path.h"
#include "pointfile/point_table.h"

namespace quorvane {

std::string PrintedName(std::string_view native_name, CliLanguage language) {
  if (IsStandardInput(native_name)) return std::string(Words(language, CliText::StandardInput));
  if (native_name == kStandardOutputName) {
    return std::string(Words(language, CliText::StandardOutput));
  }
  // A name that is no UTF-8 (a Shift-JIS name on Linux) keeps its bytes, which QuotedName writes
  // as $'...' escapes: a reading of them in another code page would name another file.
  return QuotedName(Utf8FromNativePath(native_name).value_or(std::string(native_name)));
}

std::optional<std::string> CoreMessageLine(const CoreMessage& message, CliLanguage language) {
  const std::string name = PrintedName(message.path, language);
  // "NAME: text".
  const auto about_name = [&](CliText text) {
    return name + ": " + std::string(Words(language, text));
  };
  // "NAME text", for words that run on from the name.
  const auto after_name = [&](CliText text) {
    return name + " " + std::string(Words(language, text));
  };
  switch (message.cause) {
    case MessageCause::FileNotFound:
      return about_name(CliText::FileNotFound);
    case MessageCause::AccessDenied:
      return about_name(CliText::AccessDenied);
    case MessageCause::SharingViolation:
      return about_name(CliText::SharingViolation);
    case MessageCause::DanglingLink:
      return after_name(CliText::DanglingLink);
    case MessageCause::UnrecognisedFile:
      return after_name(CliText::UnrecognisedFile);
    case MessageCause::ReadFailed:
      return about_name(CliText::ReadFailed);
    case MessageCause::WriteFailed:
      return about_name(CliText::WriteFailed);
    case MessageCause::InputNotRead:
      return Worded(language, CliText::InputNotRead, {name});
    case MessageCause::ConversionDone:
      break;
  }
  return std::nullopt;
}

std::string WrongInputTypeReason(CliLanguage language) {
  return Worded(language, CliText::WrongInputType, {MemFile::kExtension});
}

std::string WrongOutputTypeReason(CliLanguage language) {
  return Worded(language, CliText::WrongOutputType, {PointTable::kExtension});
}

std::string NotNativeNameMessage(std::string_view utf8_name, CliLanguage language) {
  return Worded(language, CliText::NotNativeName, {QuotedArgument(utf8_name)});
}

}  // namespace quorvane
