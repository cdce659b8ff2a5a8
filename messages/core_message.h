#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "messages/diagnostic.h"

// A message of the core in two forms at once: the typed parts (what happened, and to which
// file) for a face that words its messages itself, and the exact CP932 text, caption and icon
// that the dialogs show.
namespace quorvane {

enum class MessageIcon { None, Exclamation };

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
