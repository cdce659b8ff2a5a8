#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "messages/core_message.h"
#include "platform/file_system.h"
#include "platform/native_path.h"
#include "text/japanese_text.h"

// What the user is told when a file cannot be opened. The reader and the writer sort their
// failures by the same causes; only the message for "any other cause" is their own.
namespace quorvane {

inline constexpr JapaneseText kFileNotFoundMessage = kJapanese<"ファイルが見つかりませんでした。">;

inline constexpr JapaneseText kAccessDeniedMessage = kJapanese<"ファイル アクセス禁止">;

inline constexpr JapaneseText kSharingViolationMessage = kJapanese<"ファイルの共有違反です">;

// Follows the name of a symbolic link that names no file: one LF, four blanks, then the text.
inline constexpr JapaneseText kDanglingLinkSuffix =
    kJapanese<"\n    は存在しないファイルへのリンクです">;

// The message for an open of the file `path` (a native name) that failed with `cause`;
// `other_cause` for a cause outside the named ones. None when the file layer recorded no cause.
inline std::optional<CoreMessage> OpenFailureMessage(OpenFailureCause cause, std::string_view path,
                                                     const CoreMessage& other_cause) {
  switch (cause) {
    case OpenFailureCause::None:
      return std::nullopt;
    case OpenFailureCause::NotFound:
      return FileWarning(MessageCause::FileNotFound, path, std::string(kFileNotFoundMessage.cp932));
    case OpenFailureCause::AccessDenied:
      return FileWarning(MessageCause::AccessDenied, path, std::string(kAccessDeniedMessage.cp932));
    case OpenFailureCause::SharingViolation:
      return FileWarning(MessageCause::SharingViolation, path,
                         std::string(kSharingViolationMessage.cp932));
    case OpenFailureCause::DanglingLink:
      return FileWarning(MessageCause::DanglingLink, path,
                         DisplayName(path) + std::string(kDanglingLinkSuffix.cp932));
    case OpenFailureCause::Other:
      break;
  }
  return other_cause;
}

}  // namespace quorvane
