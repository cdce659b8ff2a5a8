#include "cli/cli_messages.h"

#include <algorithm>

#include "cli/quoted_name.h"
#include "cli/stream_file_system.h"
#include "memfile/mem_file.h"
#include "memfile/read_messages.h"
#include "messages/open_failure_message.h"
#include "platform/native_path.h"
#include "pointfile/point_table.h"
#include "pointfile/write_messages.h"

namespace quorvane {

std::string PrintedName(std::string_view native_name) {
  if (IsStandardInput(native_name)) return "standard input";
  if (native_name == kStandardOutputName) return "standard output";
  // A name that is no UTF-8 (a Shift-JIS name on Linux) keeps its bytes, which QuotedName writes
  // as $'...' escapes: a reading of them in another code page would name another file.
  return QuotedName(Utf8FromNativePath(native_name).value_or(std::string(native_name)));
}

namespace {

// "NAME: text".
std::string AboutName(const CoreMessage& message, std::string_view text) {
  return PrintedName(message.path) + ": " + std::string(text);
}

// "NAME text", for a text that the dialogs put on a line of its own below the name.
std::string AfterName(const CoreMessage& message, std::string_view text_below_name) {
  const std::size_t start = text_below_name.find_first_not_of("\n ");
  return PrintedName(message.path) + " " +
         std::string(text_below_name.substr(std::min(start, text_below_name.size())));
}

}  // namespace

std::optional<std::string> CoreMessageLine(const CoreMessage& message) {
  switch (message.cause) {
    case MessageCause::FileNotFound:
      return AboutName(message, kFileNotFoundMessage.readable);
    case MessageCause::AccessDenied:
      return AboutName(message, kAccessDeniedMessage.readable);
    case MessageCause::SharingViolation:
      return AboutName(message, kSharingViolationMessage.readable);
    case MessageCause::DanglingLink:
      return AfterName(message, kDanglingLinkSuffix.readable);
    case MessageCause::UnrecognisedFile:
      return AfterName(message, read_messages::kUnrecognisedFileSuffix.readable);
    case MessageCause::ReadFailed:
      return AboutName(message, read_messages::kReadFailed.readable);
    case MessageCause::WriteFailed:
      return AboutName(message, kWriteFailedMessage.readable);
    case MessageCause::InputNotRead:
      return AboutName(message, "could not be read; nothing was written");
    case MessageCause::ConversionDone:
      break;
  }
  return std::nullopt;
}

std::string WrongInputTypeReason() {
  return "not a memory-point file name; the input must end in ." + std::string(MemFile::kExtension);
}

std::string WrongOutputTypeReason() {
  return "not a point-file name; the output must end in ." + std::string(PointTable::kExtension);
}

std::string NotNativeNameMessage(std::string_view utf8_name) {
  return QuotedArgument(utf8_name) + ": the name cannot be written in code page 932";
}

}  // namespace quorvane
