#pragma once

#include <optional>
#include <string_view>

#include "common/file_system.h"
#include "common/japanese_text.h"

// What the user is told when a file cannot be opened. The reader and the writer sort their
// failures by the same causes; only the text for "any other cause" is their own.
namespace quorvane {

inline constexpr JapaneseText kFileNotFoundMessage = kJapanese<"ファイルが見つかりませんでした。">;

inline constexpr JapaneseText kAccessDeniedMessage = kJapanese<"ファイル アクセス禁止">;

inline constexpr JapaneseText kSharingViolationMessage = kJapanese<"ファイルの共有違反です">;

// The CP932 message for an open that failed with `cause`; `other_cause_message` for a cause
// outside the named ones. None when the file layer recorded no cause.
constexpr std::optional<std::string_view> OpenFailureMessage(OpenFailureCause cause,
                                                             std::string_view other_cause_message) {
  switch (cause) {
    case OpenFailureCause::None:
      return std::nullopt;
    case OpenFailureCause::NotFound:
      return kFileNotFoundMessage.cp932;
    case OpenFailureCause::AccessDenied:
      return kAccessDeniedMessage.cp932;
    case OpenFailureCause::SharingViolation:
      return kSharingViolationMessage.cp932;
    case OpenFailureCause::Other:
      break;
  }
  return other_cause_message;
}

}  // namespace quorvane
