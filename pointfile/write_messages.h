#pragma once

#include "text/japanese_text.h"

// The fixed texts of the point-file writer: the header line and its messages.
namespace quorvane {

inline constexpr JapaneseText kPointFileHeader = kJapanese<"登録ポイント">;

// Any other open failure, and any failure after the open.
inline constexpr JapaneseText kWriteFailedMessage = kJapanese<"書き込みに失敗しました。">;

}  // namespace quorvane
