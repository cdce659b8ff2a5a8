#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "messages/core_message.h"
#include "messages/open_failure_message.h"
#include "platform/whole_file.h"
#include "text/japanese_text.h"

// The fixed texts of the point-file writer: the header line and its messages.
namespace quorvane {

inline constexpr JapaneseText kPointFileHeader = kJapanese<"登録ポイント">;

// Any other open failure, and any failure after the open.
inline constexpr JapaneseText kWriteFailedMessage = kJapanese<"書き込みに失敗しました。">;

inline CoreMessage WriteFailedMessage(std::string_view path) {
  return FileWarning(MessageCause::WriteFailed, path, std::string(kWriteFailedMessage.cp932));
}

// The message for a file at `path` that could not be written whole; none when the open failed
// without a recorded cause.
inline std::optional<CoreMessage> WholeFileFailureMessage(const WholeFileFailure& failure,
                                                          std::string_view path) {
  if (failure.step == WholeFileFailure::Step::AfterOpen) return WriteFailedMessage(path);
  return OpenFailureMessage(failure.cause, path, WriteFailedMessage(path));
}

}  // namespace quorvane
