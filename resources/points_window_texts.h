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

}  // namespace quorvane::points_window_text
