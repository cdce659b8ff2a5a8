#pragma once

#include "text/japanese_text.h"

// Fixed texts that only the Qt face shows; the dialog's own texts are in dialog/dialog_texts.h.
namespace quorvane::app_text {

// Qt's save dialog refuses a file in a folder that does not exist (the Win32 one does so itself).
inline constexpr JapaneseText kFolderMissing =
    kJapanese<"フォルダが見つかりません。\nフォルダ名を確認して下さい。">;
// The window menu that the right mouse button opens (the window system's own menu cannot be
// extended).
inline constexpr JapaneseText kMinimizeItem = kJapanese<"最小化(&N)">;
inline constexpr JapaneseText kCloseItem = kJapanese<"閉じる(&C)">;

}  // namespace quorvane::app_text
