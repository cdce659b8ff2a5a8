#pragma once

#include <optional>
#include <string_view>

#include "messages/message_sink.h"
#include "words/message_words.h"

namespace quorvane {

// A face that shows every message as a box of text, caption and icon: what the core tells by the
// dialogs' exact CP932 texts (DialogMessageOf), and the face's own alike. A caption of
// std::nullopt means the application name (the base name of the executable). All texts are
// CP932.
class MessageBoxSink : public MessageSink {
 public:
  virtual void Show(std::string_view text, std::optional<std::string_view> caption,
                    MessageIcon icon) = 0;
  void ShowMessage(const DialogMessage& message) {
    Show(message.text, message.caption, message.icon);
  }
  void Tell(const Diagnostic& diagnostic) override { ShowMessage(DialogMessageOf(diagnostic)); }
};

}  // namespace quorvane
