#include "cli/cli_messages.h"

#include "cli/cli_texts.h"
#include "cli/quoted_name.h"
#include "cli/stream_file_system.h"
#include "memfile/mem_file.h"
#include "platform/native_path.h"
#include "pointfile/point_table.h"
#include "words/diagnostic_words.h"
#include "words/message_words.h"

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

std::optional<std::string> DiagnosticLine(const Diagnostic& diagnostic, CliLanguage language) {
  if (diagnostic.Is(MessageCause::ConversionDone)) return std::nullopt;
  const std::string name = PrintedName(diagnostic.file, language);
  const std::optional<MessageCause> cause = diagnostic.CodeOf<MessageCause>();
  const char* const between = cause && CauseRunsOnFromName(*cause) ? " " : ": ";
  return name + between + DiagnosticWords(diagnostic, language);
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
