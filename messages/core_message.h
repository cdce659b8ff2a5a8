#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

// A message of the core in two forms at once: the typed parts (what happened, and to which
// file) for a face that words its messages itself, and the exact CP932 text, caption and icon
// that the dialogs show.
namespace quorvane {

enum class MessageIcon { None, Exclamation };

// What happened.
enum class MessageCause {
  FileNotFound,
  AccessDenied,
  SharingViolation,
  DanglingLink,      // the name is a symbolic link to nothing
  UnrecognisedFile,  // not a memory-point file: its length is wrong
  ReadFailed,        // any other failure of reading the input
  WriteFailed,       // any other failure of writing the output
  InputNotRead,      // the run's own word after the reader's: the input was not converted
  ConversionDone,
};

struct CoreMessage {
  MessageCause cause = MessageCause::ReadFailed;
  // The file the message is about, a native name (platform/native_path.h); empty when it is
  // about none.
  std::string path;
  std::string text;                    // CP932, as the dialogs show it
  std::optional<std::string> caption;  // CP932; none means the application name
  MessageIcon icon = MessageIcon::None;

  bool operator==(const CoreMessage&) const = default;
};

// A warning about one file, as the reader and the writer show theirs: no caption of its own,
// the exclamation icon.
inline CoreMessage FileWarning(MessageCause cause, std::string_view path, std::string text) {
  return {cause, std::string(path), std::move(text), std::nullopt, MessageIcon::Exclamation};
}

}  // namespace quorvane
