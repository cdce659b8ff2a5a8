#pragma once

#include <optional>
#include <string_view>

#include "messages/open_failure_message.h"
#include "platform/whole_file.h"
#include "text/japanese_text.h"

// The point file's own text, and what its writer tells when the file cannot be written.
namespace quorvane {

inline constexpr JapaneseText kPointFileHeader = kJapanese<"登録ポイント">;

// What to tell of a file at `path` that could not be written whole; none when the open failed
// without a recorded cause.
[[nodiscard]] inline std::optional<Diagnostic> WholeFileFailureDiagnostic(
    const WholeFileFailure& failure, std::string_view path) {
  if (failure.step == WholeFileFailure::Step::AfterOpen) {
    return FileDiagnostic(MessageCause::WriteFailed, path);
  }
  return OpenFailureDiagnostic(failure.cause, path, MessageCause::WriteFailed);
}

}  // namespace quorvane
