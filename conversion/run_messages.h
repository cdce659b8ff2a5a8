#pragma once

#include <string>
#include <string_view>

#include "messages/core_message.h"
#include "platform/native_path.h"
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

inline CoreMessage InputNotReadMessage(std::string_view input_path) {
  return {MessageCause::InputNotRead, std::string(input_path),
          std::string(kReadFailedPrefix.cp932) + DisplayName(input_path) +
              std::string(kReadFailedSuffix.cp932),
          std::string(kReadFailedCaption), MessageIcon::None};
}

inline CoreMessage ConversionDoneMessage() {
  return {MessageCause::ConversionDone,
          {},
          std::string(kConversionDone.cp932),
          std::string(kConversionDoneCaption.cp932),
          MessageIcon::None};
}

}  // namespace quorvane
