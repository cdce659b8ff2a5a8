#pragma once

#include <optional>
#include <string_view>

#include "messages/diagnostic.h"

namespace quorvane {

// The one way in which the core tells the user what happened: a diagnostic, which the face words.
// `Tell` returns only once the user has dismissed it.
class MessageSink {
 public:
  virtual ~MessageSink() = default;
  virtual void Tell(const Diagnostic& diagnostic) = 0;
};

// Passes each diagnostic on and keeps the last, for a caller of a function that returns only its
// status and has told why it failed, or had nothing to tell.
class ToldSink : public MessageSink {
 public:
  explicit ToldSink(MessageSink& next) : next_(next) {}
  void Tell(const Diagnostic& diagnostic) override {
    told_ = diagnostic;
    next_.Tell(diagnostic);
  }
  // The last diagnostic passed on; none when nothing was told.
  [[nodiscard]] const std::optional<Diagnostic>& Told() const { return told_; }

 private:
  MessageSink& next_;
  std::optional<Diagnostic> told_;
};

// A diagnostic about the file `path` (a native name).
[[nodiscard]] inline Diagnostic FileDiagnostic(MessageCause cause, std::string_view path) {
  return {.code = cause, .file = std::string(path)};
}

}  // namespace quorvane
