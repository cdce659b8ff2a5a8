#pragma once

#include <string>
#include <string_view>

#include "messages/core_message.h"
#include "platform/native_path.h"
#include "text/japanese_text.h"

// What the reader of memory-point files tells the user when a file cannot be taken.
namespace quorvane::read_messages {

// Follows the path as the user gave it: one LF, four blanks, then the text.
inline constexpr JapaneseText kUnrecognisedFileSuffix =
    kJapanese<"\n    は認識できないファイルです">;

// Any other open failure, and an error or a short delivery after the file was opened.
inline constexpr JapaneseText kReadFailed = kJapanese<"読み込みに失敗しました。">;

inline CoreMessage UnrecognisedFileMessage(std::string_view path) {
  return FileWarning(MessageCause::UnrecognisedFile, path,
                     DisplayName(path) + std::string(kUnrecognisedFileSuffix.cp932));
}

inline CoreMessage ReadFailedMessage(std::string_view path) {
  return FileWarning(MessageCause::ReadFailed, path, std::string(kReadFailed.cp932));
}

}  // namespace quorvane::read_messages
