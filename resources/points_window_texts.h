#pragma once

#include "text/japanese_text.h"

// Fixed texts of the points window: its caption and buttons, which template 103 shows on
// Windows and the Qt face shows itself; the behaviour words the rest beside the code that shows
// them.
namespace quorvane::points_window_text {

inline constexpr JapaneseText kTitle = kJapanese<"地点一覧">;
inline constexpr JapaneseText kOpenOnMapButton = kJapanese<"地図で開く(&M)">;
inline constexpr JapaneseText kExportButton = kJapanese<"書き出し(&E)…">;
inline constexpr JapaneseText kCloseButton = kJapanese<"閉じる">;

// The editor's commands. 名前を付けて保存 keeps the access key every Windows program gives it, so
// adding a point takes N.
inline constexpr JapaneseText kAddPointCommand = kJapanese<"地点の追加(&N)…">;
inline constexpr JapaneseText kEditPointCommand = kJapanese<"編集(&T)…">;
inline constexpr JapaneseText kDeleteCommand = kJapanese<"削除(&D)">;
inline constexpr JapaneseText kMoveUpCommand = kJapanese<"上へ移動(&U)">;
inline constexpr JapaneseText kMoveDownCommand = kJapanese<"下へ移動(&O)">;
inline constexpr JapaneseText kUndoCommand = kJapanese<"元に戻す(&Z)">;
inline constexpr JapaneseText kRedoCommand = kJapanese<"やり直し(&Y)">;
inline constexpr JapaneseText kPasteCommand = kJapanese<"貼り付け(&P)">;
inline constexpr JapaneseText kSaveCommand = kJapanese<"保存(&S)">;
inline constexpr JapaneseText kSaveAsCommand = kJapanese<"名前を付けて保存(&A)…">;
inline constexpr JapaneseText kCheckOnMapCommand = kJapanese<"地図で確認(&W)">;

// The 地点の編集 dialog: a label for each field, what the navigation will show of each text, and
// the line of warnings and of a refused value.
inline constexpr JapaneseText kEditTitle = kJapanese<"地点の編集">;
inline constexpr JapaneseText kNameLabel = kJapanese<"名称(&N):">;
inline constexpr JapaneseText kExtraTextLabel = kJapanese<"補足(&X):">;
inline constexpr JapaneseText kDigitsLabel = kJapanese<"数字(&D):">;
inline constexpr JapaneseText kIconLabel = kJapanese<"アイコン(&I):">;
inline constexpr JapaneseText kSoundLabel = kJapanese<"音声案内(&V):">;
inline constexpr JapaneseText kShownLabel = kJapanese<"ナビの表示:">;
inline constexpr JapaneseText kOkButton = kJapanese<"OK">;
inline constexpr JapaneseText kCancelButton = kJapanese<"キャンセル">;

// The question before changes would be lost.
inline constexpr JapaneseText kSaveButton = kJapanese<"保存(&S)">;
inline constexpr JapaneseText kDiscardButton = kJapanese<"保存しない(&N)">;

}  // namespace quorvane::points_window_text
