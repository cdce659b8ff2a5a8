#pragma once

#include <optional>
#include <string_view>

#include "messages/core_message.h"

namespace quorvane {

// The one way in which the core tells the user what happened. `Tell` returns only once the user
// has dismissed the message.
class MessageSink {
 public:
  virtual ~MessageSink() = default;
  virtual void Tell(const CoreMessage& message) = 0;
};

// A face that shows every message as a box of text, caption and icon: the core's messages by
// their exact CP932 texts, and the face's own alike. A caption of std::nullopt means the
// application name (the base name of the executable). All texts are CP932.
class MessageBoxSink : public MessageSink {
 public:
  virtual void Show(std::string_view text, std::optional<std::string_view> caption,
                    MessageIcon icon) = 0;
  void Tell(const CoreMessage& message) override {
    Show(message.text, message.caption, message.icon);
  }
};

}  // namespace quorvane
