#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "messages/message_sink.h"
#include "platform/text_codec.h"
#include "words/message_words.h"

namespace quorvane::test_support {

struct ShownMessage {
  std::string text;
  std::optional<std::string> caption;
  MessageIcon icon = MessageIcon::None;

  bool operator==(const ShownMessage&) const = default;
};

// Failures show the texts readably (UTF-8) rather than as CP932 bytes.
inline void PrintTo(const ShownMessage& message, std::ostream* out) {
  const auto readable = [](std::string_view cp932) {
    return Cp932ToUtf8(cp932).value_or("(not CP932) " + std::string(cp932));
  };
  *out << '"' << readable(message.text) << "\" caption "
       << (message.caption ? '"' + readable(*message.caption) + '"' : std::string("none"))
       << (message.icon == MessageIcon::Exclamation ? " exclamation" : " no icon");
}

// Keeps everything it is told, in order, as the value the core gave and as the dialogs show it.
class RecordingMessageSink : public MessageSink {
 public:
  void Tell(const Diagnostic& diagnostic) override {
    told.push_back(diagnostic);
    DialogMessage shown = DialogMessageOf(diagnostic);
    messages.push_back({std::move(shown.text), std::move(shown.caption), shown.icon});
  }
  std::vector<ShownMessage> messages;
  std::vector<Diagnostic> told;
};

}  // namespace quorvane::test_support
