#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "messages/diagnostic.h"
#include "text/japanese_text.h"
#include "words/language.h"

// The words of a file that could not be read or written, and of the conversion run's own reports:
// the dialogs' exact texts, which the converter's Japanese lines share.
namespace quorvane {

inline constexpr JapaneseText kFileNotFoundMessage = kJapanese<"ファイルが見つかりませんでした。">;

inline constexpr JapaneseText kAccessDeniedMessage = kJapanese<"ファイル アクセス禁止">;

inline constexpr JapaneseText kSharingViolationMessage = kJapanese<"ファイルの共有違反です">;

// Follows the name of a symbolic link that names no file: one LF, four blanks, then the text.
inline constexpr JapaneseText kDanglingLinkSuffix =
    kJapanese<"\n    は存在しないファイルへのリンクです">;

// Follows the path as the user gave it: one LF, four blanks, then the text.
inline constexpr JapaneseText kUnrecognisedFileSuffix =
    kJapanese<"\n    は認識できないファイルです">;

// Any other failure to open or read a memory-point file.
inline constexpr JapaneseText kReadFailed = kJapanese<"読み込みに失敗しました。">;

// Any other failure to open or write a point file.
inline constexpr JapaneseText kWriteFailedMessage = kJapanese<"書き込みに失敗しました。">;

// "ファイル " + input path + " の読み込みに失敗しました", captioned "ERROR".
inline constexpr JapaneseText kReadFailedPrefix = kJapanese<"ファイル ">;
inline constexpr JapaneseText kReadFailedSuffix = kJapanese<" の読み込みに失敗しました">;
inline constexpr std::string_view kReadFailedCaption = "ERROR";

inline constexpr JapaneseText kConversionDone =
    kJapanese<"変換が終了しました。\nOKボタンを押して下さい。">;
inline constexpr JapaneseText kConversionDoneCaption = kJapanese<"終了">;

enum class MessageIcon { None, Exclamation };

// A diagnostic as a dialog shows it: a modal box of CP932 text, a caption (none: the application
// name) and an icon.
struct DialogMessage {
  std::string text;
  std::optional<std::string> caption;
  MessageIcon icon = MessageIcon::None;

  bool operator==(const DialogMessage&) const = default;
};

// The box for `diagnostic`, its file named as the dialogs name files. A reader's or a writer's
// message has no caption and the exclamation icon; the run's own have a caption and no icon.
[[nodiscard]] DialogMessage DialogMessageOf(const Diagnostic& diagnostic);

// The words of `cause` that follow the name of its file in a line of `language` (UTF-8):
// "NAME: file not found", or, where CauseRunsOnFromName, "NAME is not a recognised file".
[[nodiscard]] std::string MessageCauseWords(MessageCause cause, Language language);
[[nodiscard]] bool CauseRunsOnFromName(MessageCause cause);

}  // namespace quorvane
