#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "text/japanese_text.h"
#include "platform/native_path.h"

// What the user is told when a file cannot be opened. The reader and the writer sort their
// failures by the same causes; only the text for "any other cause" is their own.
namespace quorvane {

inline constexpr JapaneseText kFileNotFoundMessage = kJapanese<"ファイルが見つかりませんでした。">;

inline constexpr JapaneseText kAccessDeniedMessage = kJapanese<"ファイル アクセス禁止">;

inline constexpr JapaneseText kSharingViolationMessage = kJapanese<"ファイルの共有違反です">;

// Follows the name of a symbolic link that names no file: one LF, four blanks, then the text.
inline constexpr JapaneseText kDanglingLinkSuffix =
    kJapanese<"\n    は存在しないファイルへのリンクです">;

// The CP932 message for an open of the file `path` (a native name) that failed with `cause`;
// `other_cause_message` for a cause outside the named ones. None when the file layer recorded no
// cause.
inline std::optional<std::string> OpenFailureMessage(OpenFailureCause cause, std::string_view path,
                                                     std::string_view other_cause_message) {
  switch (cause) {
    case OpenFailureCause::None:
      return std::nullopt;
    case OpenFailureCause::NotFound:
      return std::string(kFileNotFoundMessage.cp932);
    case OpenFailureCause::AccessDenied:
      return std::string(kAccessDeniedMessage.cp932);
    case OpenFailureCause::SharingViolation:
      return std::string(kSharingViolationMessage.cp932);
    case OpenFailureCause::DanglingLink:
      return DisplayName(path) + std::string(kDanglingLinkSuffix.cp932);
    case OpenFailureCause::Other:
      break;
  }
  return std::string(other_cause_message);
}

}  // namespace quorvane
