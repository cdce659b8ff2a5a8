#pragma once

#include <string_view>

#include "text/japanese_text.h"

// The texts that a conversion run shows of its own. The reader and the writer show theirs.
namespace quorvane {

// "ファイル " + input path + " の読み込みに失敗しました", captioned "ERROR".
inline constexpr JapaneseText kReadFailedPrefix = kJapanese<"ファイル ">;
inline constexpr JapaneseText kReadFailedSuffix = kJapanese<" の読み込みに失敗しました">;
inline constexpr std::string_view kReadFailedCaption = "ERROR";

inline constexpr JapaneseText kConversionDone =
    kJapanese<"変換が終了しました。\nOKボタンを押して下さい。">;
inline constexpr JapaneseText kConversionDoneCaption = kJapanese<"終了">;

}  // namespace quorvane
